// The iCalendar library as the command line loads and uses it: a library
// that cannot be loaded says why, and one that gives no text for the
// calendar is a failure with nothing written, never an empty answer.

#include <gtest/gtest.h>

#include <string>

#include "cli/command_formats.h"
#include "cli/ical_library.h"
#include "engine/engine.h"

namespace tavorin::cli {
namespace {

TEST(IcalLibrary, ALibraryThatCannotBeLoadedSaysWhy) {
    struct Case {
        const char* soname;
        const char* why;   // in the loader's own words
    } cases[] = {
        {"libtavorin-none.so.0", "libtavorin-none.so.0: cannot open shared object file"},
        // Loaded, but not libical: the first function it lacks.
        {"libc.so.6", "undefined symbol: icalcomponent_new_vcalendar"},
    };
    for (const Case& c : cases) {
        const IcalLibrary library = loadIcalNamed(c.soname);
        EXPECT_FALSE(library.functions) << c.soname;
        EXPECT_NE(library.failure.find(c.why), std::string::npos) << c.soname << ": " << library.failure;
    }
    const IcalLibrary& real = loadIcal();
    ASSERT_TRUE(real.functions) << real.failure;
    EXPECT_EQ(real.failure, "");
}

// What appendCalendar added to a text, and what it said.
struct Written {
    std::string failure;
    std::string text;
};

Written calendarThrough(const Ical& ical) {
    Listing listing;
    DateRecord record;
    record.common = CommonDate{12, 25, 1990};
    record.hebrew = commonToHebrew(record.common);
    listing.records.push_back(record);
    Written w;
    w.text = "before";
    w.failure = appendCalendar(ical, w.text, listing, 0);
    return w;
}

char* noText(icalcomponent*) { return nullptr; }

TEST(IcalLibrary, NoTextFromTheLibraryIsAFailureWithNothingWritten) {
    const IcalLibrary& real = loadIcal();
    ASSERT_TRUE(real.functions) << real.failure;
    const Written whole = calendarThrough(*real.functions);
    EXPECT_EQ(whole.failure, "");
    EXPECT_EQ(whole.text.rfind("beforeBEGIN:VCALENDAR\r\n", 0), 0u);

    Ical silent = *real.functions;
    silent.icalcomponent_as_ical_string_r = noText;
    const Written none = calendarThrough(silent);
    EXPECT_EQ(none.failure, "iCalendar output failed: the library gave no text");
    EXPECT_EQ(none.text, "before");
}

}  // namespace
}  // namespace tavorin::cli
