#pragma once
// Standard input a line at a time, read in large blocks, and standard
// output written straight to its descriptor: the paths of a long date list.

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/run.h"

namespace tavorin::cli {

inline constexpr std::size_t InputBlock = 1 << 16;

// No date or Hebrew date line comes near this length: a longer line is
// refused whole, and no more of it is kept than this.
inline constexpr std::size_t LongestLine = 256;

// Each line of standard input to visit with its number, without its line
// end (LF, CR LF or CR alone); the input is read in large blocks. A line
// longer than LongestLine is refused with refusal and its number. A read
// error ends the run failed.
template <typename Visit>
void forEachLine(Run& run, Message refusal, Visit visit) {
    std::vector<char> block(InputBlock);
    std::string carried;          // a line begun in an earlier block, cut after LongestLine + 1
    bool returnEnded = false;     // the last block ended in CR: an LF first in this one is its pair
    long number = 0;
    const auto line = [&](std::string_view text) {
        ++number;
        if (text.size() > LongestLine) {
            complain(run, lineName(number), refusal);
        } else {
            visit(text, number);
        }
    };
    const auto carry = [&](const char* from, const char* to) {
        const std::size_t room = LongestLine + 1 - std::min(carried.size(), LongestLine + 1);
        carried.append(from, std::min(room, static_cast<std::size_t>(to - from)));
    };
    for (;;) {
        const ssize_t got = read(STDIN_FILENO, block.data(), block.size());
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            const int cause = errno;
            fail(run, std::string("read error: ") + std::strerror(cause));
            return;
        }
        if (got == 0) break;
        const char* next = block.data();
        const char* const end = next + got;
        if (returnEnded && *next == '\n') ++next;
        returnEnded = false;
        const char* newline = next;   // the first LF from next on, or end
        bool newlineFound = false;
        while (next < end) {
            if (!newlineFound || newline < next) {
                newlineFound = true;
                const void* found = std::memchr(next, '\n', static_cast<std::size_t>(end - next));
                newline = found != nullptr ? static_cast<const char*>(found) : end;
            }
            const void* cr = std::memchr(next, '\r', static_cast<std::size_t>(newline - next));
            const char* const stop = cr != nullptr ? static_cast<const char*>(cr) : newline;
            if (stop == end) break;
            if (carried.empty()) {
                line(std::string_view(next, static_cast<std::size_t>(stop - next)));
            } else {
                carry(next, stop);
                line(carried);
                carried.clear();
            }
            next = stop + 1;
            if (*stop == '\r') {
                if (next == end) {
                    returnEnded = true;
                } else if (*next == '\n') {
                    ++next;
                }
            }
        }
        carry(next, end);
    }
    if (!carried.empty()) line(carried);
}

// Each line of standard input through read, one record a line, in the
// run's format: read fills the one record kept for every line, or says
// there is none.
template <typename Read>
void answerLines(Run& run, RecordFields fields, Message refusal, Read read) {
    RecordStream stream(run, fields);
    DateRecord record;
    forEachLine(run, refusal, [&](std::string_view line, long number) {
        if (read(line, number, record)) stream.add(record);
    });
    stream.end();
}

}  // namespace tavorin::cli
