// The command line against hebcal doing the same work, whole processes in
// the same run: wall time and peak memory, medians of several runs. Prints
// figures and the ratios hebcal / tavorin; passes or fails nothing.
//
// usage: command_line_bench PATH-TO-TAVORIN [PATH-TO-HEBCAL]

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "peak_memory.h"

extern char** environ;

namespace {

struct Figures {
    double milliseconds = 0;   // median wall time
    long peakKb = 0;           // median of the runs' peak resident sets
    bool ran = true;
};

// One run with standard input from a file (or /dev/null) and standard
// output to /dev/null, timed; then a second one, stopped at its exit, for
// its peak resident set.
bool runOnce(const std::vector<std::string>& argv, const std::string& input, double& ms,
             long& peakKb) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, input.empty() ? "/dev/null" : input.c_str(),
                                     O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int failed = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) return false;
    int status = 0;
    waitpid(pid, &status, 0);
    ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
             .count();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return false;
    peakKb = tavorin::bench::peakOfRun(argv, input);
    return peakKb > 0;
}

// The two sides run in turn, so that a busy moment of the machine falls on
// both alike.
struct Pair {
    Figures ours, peer;
};

// Medians: where the kernel places a library shifts a run's peak by a few
// pages either way, as a busy moment shifts its time.
Figures summary(std::vector<double>& times, std::vector<long>& peaks, bool ran) {
    Figures f;
    f.ran = ran;
    if (!ran || times.empty()) return f;
    std::sort(times.begin(), times.end());
    std::sort(peaks.begin(), peaks.end());
    f.milliseconds = times[times.size() / 2];
    f.peakKb = peaks[peaks.size() / 2];
    return f;
}

Pair measure(const std::vector<std::string>& ours, const std::string& oursInput,
             const std::vector<std::string>& peer, const std::string& peerInput, int runs) {
    std::vector<double> oursTimes, peerTimes;
    std::vector<long> oursKb, peerKb;
    bool oursRan = true, peerRan = true;
    for (int i = 0; i < runs && oursRan && peerRan; ++i) {
        double ms = 0;
        long kb = 0;
        oursRan = runOnce(ours, oursInput, ms, kb);
        oursTimes.push_back(ms);
        oursKb.push_back(kb);
        peerRan = runOnce(peer, peerInput, ms, kb);
        peerTimes.push_back(ms);
        peerKb.push_back(kb);
    }
    return {summary(oursTimes, oursKb, oursRan), summary(peerTimes, peerKb, peerRan)};
}

void report(const char* what, const Pair& pair) {
    const Figures& ours = pair.ours;
    const Figures& peer = pair.peer;
    if (!ours.ran || !peer.ran) {
        std::printf("%-44s %s\n", what, !ours.ran ? "tavorin failed" : "hebcal failed");
        return;
    }
    std::printf("%-44s %8.2f ms %8.2f ms  %5.1fx   %6.2f MB %6.2f MB  %5.2fx\n", what,
                ours.milliseconds, peer.milliseconds, peer.milliseconds / ours.milliseconds,
                static_cast<double>(ours.peakKb) / 1024, static_cast<double>(peer.peakKb) / 1024,
                static_cast<double>(peer.peakKb) / static_cast<double>(ours.peakKb));
}

// Every common day of the range, one "mm-dd-yyyy" a line.
std::string writeEveryDay(const std::string& path) {
    std::FILE* out = std::fopen(path.c_str(), "w");
    if (out == nullptr) return {};
    constexpr int Lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (int y = 1900; y <= 2200; ++y) {
        const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
        for (int m = 1; m <= 12; ++m) {
            const int days = Lengths[m - 1] + (m == 2 && leap ? 1 : 0);
            for (int d = 1; d <= days; ++d) std::fprintf(out, "%02d-%02d-%04d\n", m, d, y);
        }
    }
    std::fclose(out);
    return path;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: command_line_bench PATH-TO-TAVORIN [PATH-TO-HEBCAL]\n");
        return 2;
    }
    const std::string tavorin = argv[1];
    const std::string hebcal = argc > 2 ? argv[2] : "hebcal";

    char dir[] = "/tmp/tavorin-bench-XXXXXX";
    if (mkdtemp(dir) == nullptr) return 1;
    const std::string days = writeEveryDay(std::string(dir) + "/days");
    // hebcal reads a death from a file: "mm dd yyyy name".
    const std::string deaths = std::string(dir) + "/deaths";
    if (std::FILE* f = std::fopen(deaths.c_str(), "w")) {
        std::fputs("12 25 1990 Yahrzeit\n", f);
        std::fclose(f);
    }

    std::printf("%-44s %11s %11s  %6s   %9s %9s  %6s\n", "whole process", "tavorin", "hebcal",
                "ratio", "tavorin", "hebcal", "ratio");
    std::printf("%-44s %11s %11s  %6s   %9s %9s\n", "", "median time", "", "", "median peak",
                "");
    constexpr int Runs = 21;
    report("observances 5785  vs  hebcal -H 5785",
           measure({tavorin, "observances", "5785"}, "", {hebcal, "-H", "5785"}, "", Runs));
    report("holidays 5785  vs  hebcal -H 5785",
           measure({tavorin, "holidays", "5785"}, "", {hebcal, "-H", "5785"}, "", Runs));
    report("holidays 2025 --israel --omer  vs  -i -o",
           measure({tavorin, "holidays", "2025", "--israel", "--omer"}, "",
                   {hebcal, "-i", "-o", "2025"}, "", Runs));
    report("yahrzeit, 30 years  vs  hebcal -Y --years 30",
           measure({tavorin, "yahrzeit", "12-25-1990", "--start", "1990", "--years", "30"}, "",
                   {hebcal, "-h", "-x", "-Y", deaths, "--years", "30", "1991"}, "", Runs));
    report("every day 1900-2200: convert -  vs  -d",
           measure({tavorin, "convert", "-"}, days,
                   {hebcal, "-d", "-h", "-x", "--years", "301", "1900"}, "", 11));
    // The same place by its coordinates and zone on both sides; hebcal's
    // year holds its holidays with the candles, as ours the festivals.
    report("a year of Shabbat times  vs  hebcal -c",
           measure({tavorin, "shabbat", "2027-01-01", "--weeks", "52", "--latitude", "31.7833",
                    "--longitude", "35.2167", "--zone", "Asia/Jerusalem"},
                   "", {hebcal, "-c", "-l", "31,47", "-L", "-35,13", "-z", "Asia/Jerusalem", "2027"},
                   "", Runs));
    report("portions 5660-5960: parsha --years 301  vs  -s",
           measure({tavorin, "parsha", "5660", "--years", "301"}, "",
                   {hebcal, "-H", "-s", "-h", "-x", "--years", "301", "5660"}, "", Runs));
    report("the same in Israel: --israel  vs  -i -s",
           measure({tavorin, "parsha", "5660", "--years", "301", "--israel"}, "",
                   {hebcal, "-H", "-i", "-s", "-h", "-x", "--years", "301", "5660"}, "", Runs));
    std::printf("ratio: hebcal's figure over tavorin's (above 1.0x tavorin is faster or smaller)\n");

    std::remove(days.c_str());
    std::remove(deaths.c_str());
    rmdir(dir);
    return 0;
}
