/*
 * Runs the replay program on a script of keys and turns what it prints into screens that tests can
 * query. The keys go through a temporary file, and the captured output is cut into dumps of 25
 * rows, with colour attributes if the options asked for them. Rows are held as code points, so one
 * element is one screen cell, and the queries count rows and columns from 1.
 */
#include "replay_harness.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "console/cp437.h"
#include "support/read_file.h"
#include "support/run_captured.h"

extern char** environ;

namespace tavorin::testing {

namespace {

std::u32string fromUtf8(std::string_view s) {
    std::u32string out;
    for (std::size_t i = 0; i < s.size();) {
        const auto [code, length] = decodeUtf8(s, i);
        out.push_back(code);
        i += length;
    }
    return out;
}

// Lines outside a dump are skipped. Without withAttrs that includes attribute rows, so the flag
// has to match the --attrs option.
std::vector<ScreenDump> parseDumps(const std::string& output, bool withAttrs) {
    std::vector<ScreenDump> dumps;
    std::istringstream in(output);
    std::string line;
    while (std::getline(in, line)) {
        if (line != "-- screen --") continue;
        ScreenDump dump;
        for (int r = 0; r < 25 && std::getline(in, line); ++r) dump.rows.push_back(fromUtf8(line));
        if (withAttrs) {
            for (int r = 0; r < 25 && std::getline(in, line); ++r) {
                std::vector<std::uint8_t> row;
                // Two hex digits make one cell: "1F70" gives 0x1F, then 0x70. An odd last digit is
                // dropped.
                for (std::size_t c = 0; c + 1 < line.size(); c += 2) {
                    row.push_back(static_cast<std::uint8_t>(
                        std::stoi(line.substr(c, 2), nullptr, 16)));
                }
                dump.attrs.push_back(row);
            }
        }
        dumps.push_back(dump);
    }
    return dumps;
}

}  // namespace

std::string toUtf8(const std::u32string& text) {
    std::string out;
    for (char32_t c : text) appendUtf8(out, c);
    return out;
}

std::string ScreenDump::row(int r) const { return toUtf8(rows.at(static_cast<std::size_t>(r - 1))); }

std::string ScreenDump::text(int r, int c, int n) const {
    return toUtf8(rows.at(static_cast<std::size_t>(r - 1))
                      .substr(static_cast<std::size_t>(c - 1), static_cast<std::size_t>(n)));
}

std::uint8_t ScreenDump::attr(int r, int c) const {
    return attrs.at(static_cast<std::size_t>(r - 1)).at(static_cast<std::size_t>(c - 1));
}

// Gives the first row holding the text, or 0 for none; text that runs over two rows is not found.
int ScreenDump::find(std::string_view text) const {
    for (int r = 1; r <= static_cast<int>(rows.size()); ++r) {
        if (row(r).find(text) != std::string::npos) return r;
    }
    return 0;
}

int ScreenDump::column(int r, std::string_view text) const {
    // Searched in code points, since in UTF-8 a frame character such as "║" takes three bytes and
    // would shift the column.
    const auto pos = rows.at(static_cast<std::size_t>(r - 1)).find(fromUtf8(text));
    return pos == std::u32string::npos ? 0 : static_cast<int>(pos) + 1;
}

ReplayResult runReplay(std::string_view keys, std::vector<std::string> options) {
    const std::string dir = privateFolder("tavorin-replay");
    if (dir.empty()) return {};
    const std::string keyFile = dir + "/keys";
    // The temporary stream closes at the end of this statement, so the keys are on disk before the
    // program starts.
    std::ofstream(keyFile, std::ios::binary) << keys;

    const bool hasToday = std::find(options.begin(), options.end(), "--today") != options.end();
    const bool withAttrs = std::find(options.begin(), options.end(), "--attrs") != options.end();
    std::vector<std::string> args{TAVORIN_REPLAY_PATH};
    // A fixed date keeps results independent of the day the tests run.
    if (!hasToday) args.insert(args.end(), {"--today", "01-01-2000"});
    args.insert(args.end(), options.begin(), options.end());
    args.insert(args.end(), {"--keys", keyFile});
    const CapturedRun run = runCaptured(args);
    std::remove(keyFile.c_str());
    // rmdir takes only an empty folder, so the key file goes first.
    rmdir(dir.c_str());

    ReplayResult result;
    if (run.started) result.status = run.status;
    result.output = run.out;
    result.errors = run.err;
    result.dumps = parseDumps(result.output, withAttrs);
    return result;
}

}  // namespace tavorin::testing
