#pragma once
// Standard input a line at a time, read in large blocks, and standard
// output written straight to its descriptor: the paths of a long date list.

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/run.h"

namespace tavorin {

inline constexpr std::size_t InputBlock = 1 << 16;

// Each line of standard input to visit with its number, without its line
// end; the input is read in large blocks. A read error ends the run failed.
template <typename Visit>
void forEachLine(Run& run, Visit visit) {
    std::vector<char> block(InputBlock);
    std::string carried;   // a line begun in an earlier block
    long number = 0;
    const auto line = [&](std::string_view text) {
        while (!text.empty() && text.back() == '\r') text.remove_suffix(1);
        visit(text, ++number);
    };
    for (;;) {
        const ssize_t got = read(STDIN_FILENO, block.data(), block.size());
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            const int cause = errno;
            std::fprintf(run.err, "%.*s: read error: %s\n", static_cast<int>(ProgramName.size()),
                         ProgramName.data(), std::strerror(cause));
            run.failed = true;
            return;
        }
        if (got == 0) break;
        const char* next = block.data();
        const char* const end = next + got;
        while (const void* found = std::memchr(next, '\n', static_cast<std::size_t>(end - next))) {
            const char* const stop = static_cast<const char*>(found);
            if (carried.empty()) {
                line(std::string_view(next, static_cast<std::size_t>(stop - next)));
            } else {
                carried.append(next, stop);
                line(carried);
                carried.clear();
            }
            next = stop + 1;
        }
        carried.append(next, end);
    }
    if (!carried.empty()) line(carried);
}

// Each line of standard input through read, one answer a line.
template <typename Read>
void answerLines(Run& run, bool named, Read read) {
    writeStart(run.out, run.options.format, named);
    bool first = true;
    forEachLine(run, [&](std::string_view line, long number) {
        if (const std::optional<DateRecord> record = read(line, number)) {
            writeRecord(run.out, *record, run.options.format, named, first);
            first = false;
        }
    });
    writeEnd(run.out, run.options.format);
}

// The text on out's descriptor itself, past the stream's buffer (emptied
// first), which would only copy it; the first failure is kept for the
// run's end.
void writeDirect(Run& run, std::string_view text);

}  // namespace tavorin
