#include "words/locale_charset.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace tavorin {
namespace {

// UTF-8 or not from the locale's name; only a name without a character
// set is left to the system's locale files.
TEST(LocaleCharset, TheNameTellsWhereItCan) {
    using tavorin::LocaleCharset;
    const std::vector<std::pair<const char*, LocaleCharset>> cases = {
        {"C.UTF-8", LocaleCharset::Utf8},          {"en_US.UTF-8", LocaleCharset::Utf8},
        {"de_DE.utf8", LocaleCharset::Utf8},       {"sr_RS.UTF-8@latin", LocaleCharset::Utf8},
        {"he_IL.Utf_8", LocaleCharset::Utf8},      {"C", LocaleCharset::Other},
        {"POSIX", LocaleCharset::Other},           {"", LocaleCharset::Other},
        {"en_US.ISO-8859-1", LocaleCharset::Other}, {"ru_RU.KOI8-R", LocaleCharset::Other},
        {"C.UTF-16", LocaleCharset::Other},        {"en_US.utf8x", LocaleCharset::Other},
        {"en_US", LocaleCharset::AskTheSystem},    {"ja_JP", LocaleCharset::AskTheSystem},
        {"de_DE@euro", LocaleCharset::AskTheSystem},
        {"/usr/lib/locale/x.UTF-8", LocaleCharset::AskTheSystem},
    };
    for (const auto& [name, expected] : cases)
        EXPECT_EQ(tavorin::charsetOfLocaleName(name), expected) << name;
    // LC_ALL over LC_CTYPE over LANG; an empty one does not count.
    EXPECT_EQ(tavorin::characterLocaleName("C", "en_US.UTF-8", "de_DE.UTF-8"), "C");
    EXPECT_EQ(tavorin::characterLocaleName("", "en_US.UTF-8", "C"), "en_US.UTF-8");
    EXPECT_EQ(tavorin::characterLocaleName(nullptr, nullptr, "he_IL.UTF-8"), "he_IL.UTF-8");
    EXPECT_EQ(tavorin::characterLocaleName(nullptr, "", ""), "C");
}

}  // namespace
}  // namespace tavorin
