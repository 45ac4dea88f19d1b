/*
 * Reports faults, reads typed dates and years, and writes answers for one run of the command line.
 * Run carries the shared state: refused input sets failed and control returns to the caller, while
 * a failed write is kept apart in writeCause. Finished answers go out through writeDirect.
 */
#include "cli/run.h"

#include <unistd.h>

#include <cerrno>
#include <ctime>


namespace tavorin::cli {

std::string shown(std::string_view text) {
    std::string out = "'";
    for (char c : text) {
        const auto code = static_cast<unsigned char>(c);
        out += code < 32 || code == 127 ? '?' : c;
    }
    return out + "'";
}

void say(const Run& run, std::string_view message) {
    // A string_view need not end in a null, so each length is passed as the precision, which
    // printf takes as an int.
    std::fprintf(run.err, "%.*s: %.*s\n", static_cast<int>(ProgramName.size()), ProgramName.data(),
                 static_cast<int>(message.size()), message.data());
}

void fail(Run& run, std::string_view message) {
    say(run, message);
    run.failed = true;
}

void complain(Run& run, std::string_view where, Message message) {
    fail(run, std::string(where) + ": " + messageText(message));
}

std::string lineName(long number) { return "line " + std::to_string(number); }

std::string_view trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') + 1 - first);
}

std::optional<CommonDate> typedDate(Run& run, std::string_view text) {
    const auto date = readWholeCommonDate(text);
    if (!date) complain(run, shown(text), Message::InvalidDate);
    return date;
}

std::optional<GivenYear> typedYear(Run& run, std::string_view text) {
    const auto year = readWholeGivenYear(text);
    if (!year) complain(run, shown(text), Message::InvalidYear);
    return year;
}

DateRecord conversionRecord(const CommonDate& date, Script script) {
    DateRecord r;
    fillConversion(r, date, script);
    return r;
}

[[gnu::flatten]] void fillConversion(DateRecord& record, const CommonDate& date, Script script) {
    // Only these four fields are written; in a record used again, the rest keep their last values.
    record.common = date;
    record.hebrew = commonToHebrew(date);
    record.resultLine = true;
    record.script = script;
}

void writeDirect(Run& run, std::string_view text) {
    if (run.writeCause != 0) return;
    // Text still in the stream's buffer must go out first, or it would land after this text.
    if (std::fflush(run.out) != 0) {
        run.writeCause = errno;
        return;
    }
    while (!text.empty()) {
        const ssize_t done = write(fileno(run.out), text.data(), text.size());
        if (done < 0 && errno == EINTR) continue;
        if (done <= 0) {
            // A return of 0 sets no errno, so EIO is stored: a writeCause of 0 would mean no
            // failure.
            run.writeCause = done < 0 ? errno : EIO;
            return;
        }
        text.remove_prefix(static_cast<std::size_t>(done));
    }
}

void answer(Run& run, const Listing& listing) {
    std::string text;
    // The whole text is built first, so a listing that fails writes nothing to standard output.
    const std::string failure = appendListing(text, listing, run.options.format, std::time(nullptr));
    if (failure.empty()) {
        writeDirect(run, text);
        return;
    }
    fail(run, failure);
}

}  // namespace tavorin::cli
