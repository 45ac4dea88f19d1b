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

namespace {

bool allDigits(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

}  // namespace

std::optional<std::string> fromIso(std::string_view text) {
    if (text.size() < 8 || text[4] != '-') return std::nullopt;
    const std::size_t second = text.find('-', 5);
    if (second == std::string_view::npos) return std::nullopt;
    const std::string_view year = text.substr(0, 4), month = text.substr(5, second - 5),
                           day = text.substr(second + 1);
    if (!allDigits(year) || !allDigits(month) || !allDigits(day) || month.size() > 2 ||
        day.size() > 2) {
        return std::nullopt;
    }
    return std::string(month) + "-" + std::string(day) + "-" + std::string(year);
}

std::optional<CommonDateText> readDate(Run& run, std::string_view text) {
    if (const auto iso = fromIso(text)) return readCommonDate(*iso, run.fields);
    return readCommonDate(text, run.fields);
}

DateRecord conversionRecord(const CommonDateText& date, Script script) {
    const CommonDate fields = commonDateOf(date);
    DateRecord r;
    r.commonDate = date;
    r.hebrew = commonToHebrew(fields);
    r.line = script == Script::Hebrew ? hebrewScriptCommonResult(fields, r.hebrew)
                                      : commonResultLine(fields, r.hebrew);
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
