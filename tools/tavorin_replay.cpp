// The program, start-up included, on the memory console: a key script in,
// screen dumps out.

#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>

#include "console/memory_console.h"
#include "engine/common_date.h"
#include "screens/program.h"
#include "tools/replay_script.h"

namespace {

constexpr int UsageError = 2;

const char* const Usage =
    "usage: tavorin-replay [--today MM-DD-YYYY] [--clock SECONDS] [--printer FILE]\n"
    "                      [--mono] [--mouse] [--attrs] [--keys FILE|-]\n";

[[noreturn]] void usage(const std::string& problem) {
    std::cerr << "tavorin-replay: " << problem << "\n" << Usage;
    std::exit(UsageError);
}

std::string readAll(std::istream& in) {
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Today from the local clock, as the terminal console reads it.
std::string localToday() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return tavorin::makeDateText(static_cast<std::int16_t>(local.tm_mon + 1),
                                 static_cast<std::int16_t>(local.tm_mday),
                                 static_cast<std::int16_t>(local.tm_year + 1900));
}

}  // namespace

int main(int argc, char** argv) {
    tavorin::MemoryConsole::Options options;
    options.today = localToday();
    std::string script;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const auto value = [&]() -> std::string {
            if (i + 1 >= argc) usage(std::string(arg) + " needs a value");
            return argv[++i];
        };
        if (arg == "--today") {
            options.today = value();
            if (!tavorin::isValidCommonDate(options.today)) usage("--today wants MM-DD-YYYY");
        } else if (arg == "--clock") {
            const std::string v = value();
            char* end = nullptr;
            options.clockSeconds = std::strtod(v.c_str(), &end);
            if (end == v.c_str() || *end != '\0' || options.clockSeconds < 0 ||
                options.clockSeconds >= 86400) {
                usage("--clock wants seconds since midnight");
            }
        } else if (arg == "--printer") {
            options.printerFile = value();
        } else if (arg == "--mono") {
            options.monochrome = true;
        } else if (arg == "--mouse") {
            options.mouse = true;
        } else if (arg == "--attrs") {
            options.dumpAttributes = true;
        } else if (arg == "--keys") {
            const std::string file = value();
            if (file == "-") {
                script = readAll(std::cin);
            } else {
                std::ifstream in(file, std::ios::binary);
                if (!in) usage("cannot read " + file);
                script = readAll(in);
            }
        } else if (arg == "--help" || arg == "-h") {
            std::cout << Usage;
            return 0;
        } else {
            usage("unknown argument " + std::string(arg));
        }
    }

    tavorin::MemoryConsole console(options);
    console.onSnap = [](const std::string& dump) { std::cout << dump << std::flush; };
    if (const auto bad = tavorin::queueScript(script, console)) usage("bad key token " + *bad);
    tavorin::runProgram(console);
}
