/*
 * Keeps the portions' names in both scripts in one table and composes from it what a Shabbat
 * reads. The Portion value is the index into the table, so a row out of order would give portions
 * the wrong names. Joined readings lean on the same order to find their second half.
 */
#include "words/portion_names.h"

#include <array>
#include <cstddef>

namespace tavorin {

namespace {

struct PortionNames {
    std::string_view latin;
    std::string_view hebrew;
};

// In the order of the Torah, as the Portion ids count.
constexpr std::array<PortionNames, PortionCount> Names{{
    // Genesis
    {"Bereshit", "בראשית"}, {"Noach", "נח"}, {"Lech Lecha", "לך לך"}, {"Vayera", "וירא"},
    {"Chayei Sarah", "חיי שרה"}, {"Toldot", "תולדות"}, {"Vayetzei", "ויצא"},
    {"Vayishlach", "וישלח"}, {"Vayeshev", "וישב"}, {"Miketz", "מקץ"}, {"Vayigash", "ויגש"},
    {"Vayechi", "ויחי"},
    // Exodus
    {"Shemot", "שמות"}, {"Va'era", "וארא"}, {"Bo", "בא"}, {"Beshalach", "בשלח"},
    {"Yitro", "יתרו"}, {"Mishpatim", "משפטים"}, {"Terumah", "תרומה"}, {"Tetzaveh", "תצוה"},
    {"Ki Tisa", "כי תשא"}, {"Vayakhel", "ויקהל"}, {"Pekudei", "פקודי"},
    // Leviticus
    {"Vayikra", "ויקרא"}, {"Tzav", "צו"}, {"Shemini", "שמיני"}, {"Tazria", "תזריע"},
    {"Metzora", "מצורע"}, {"Acharei Mot", "אחרי מות"}, {"Kedoshim", "קדושים"},
    {"Emor", "אמור"}, {"Behar", "בהר"}, {"Bechukotai", "בחוקותי"},
    // Numbers
    {"Bamidbar", "במדבר"}, {"Naso", "נשא"}, {"Beha'alotecha", "בהעלותך"},
    {"Shelach", "שלח לך"}, {"Korach", "קרח"}, {"Chukat", "חוקת"}, {"Balak", "בלק"},
    {"Pinchas", "פנחס"}, {"Matot", "מטות"}, {"Masei", "מסעי"},
    // Deuteronomy
    {"Devarim", "דברים"}, {"Va'etchanan", "ואתחנן"}, {"Eikev", "עקב"}, {"Re'eh", "ראה"},
    {"Shoftim", "שופטים"}, {"Ki Teitzei", "כי תצא"}, {"Ki Tavo", "כי תבוא"},
    {"Nitzavim", "נצבים"}, {"Vayelech", "וילך"}, {"Ha'azinu", "האזינו"},
    {"Vezot Haberakhah", "וזאת הברכה"},
}};

}  // namespace

std::string_view portionName(Portion portion, Script script) {
    const auto i = static_cast<std::size_t>(portion);
    // A value past the table gives an empty name; a negative one becomes a huge index and is
    // caught by the same test.
    if (i >= Names.size()) return {};
    return script == Script::Hebrew ? Names[i].hebrew : Names[i].latin;
}

std::string readingPortionName(const ShabbatReading& reading, Script script) {
    if (reading.festival) return {};
    std::string name(portionName(reading.portion, script));
    if (reading.joined) {
        name += '-';
        // Joined portions are neighbours, so the next value names the second: Vayakhel is row 21,
        // counted from 0, and row 22 is Pekudei.
        name += portionName(static_cast<Portion>(static_cast<int>(reading.portion) + 1), script);
    }
    return name;
}

}  // namespace tavorin
