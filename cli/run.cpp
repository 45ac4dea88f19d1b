#include "cli/run.h"

#include <ctime>

#include "words/hebrew_lines.h"
#include "words/list_text.h"

namespace tavorin {

std::string shown(std::string_view text) {
    std::string out = "'";
    for (char c : text) {
        const auto code = static_cast<unsigned char>(c);
        out += code < 32 || code == 127 ? '?' : c;
    }
    return out + "'";
}

void complain(Run& run, std::string_view where, Message message) {
    std::fprintf(run.err, "%.*s: %s: %s\n", static_cast<int>(ProgramName.size()),
                 ProgramName.data(), std::string(where).c_str(), messageText(message).c_str());
    run.failed = true;
}

std::string lineName(long number) { return "line " + std::to_string(number); }

std::string_view trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') + 1 - first);
}

DateRecord conversionRecord(const CommonDate& date, Script script) {
    DateRecord r;
    r.commonDate = makeDateText(date);
    r.hebrew = commonToHebrew(date);
    r.line = script == Script::Hebrew ? hebrewScriptCommonResult(date, r.hebrew)
                                      : commonResultLine(date, r.hebrew);
    r.script = script;
    return r;
}

void answer(Run& run, const Listing& listing) {
    if (writeListing(run.out, listing, run.options.format, std::time(nullptr))) return;
    std::fprintf(run.err, "%.*s: iCalendar output needs %s, which cannot be loaded\n",
                 static_cast<int>(ProgramName.size()), ProgramName.data(), TAVORIN_LIBICAL);
    run.failed = true;
}

}  // namespace tavorin
