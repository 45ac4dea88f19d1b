// The program's own terminfo reader against the system's terminfo library
// (libtinfo) as the oracle: every entry installed here, every standard and
// extended capability, the control strings with their parameters put in;
// then damaged entries and names that try to leave the database.

#include <dirent.h>
#include <sys/types.h>
#include <unistd.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "unix/terminfo.h"
#include "support/read_file.h"

#define NCURSES_NOMACROS 1
#include <curses.h>
#include <term.h>

namespace {

using tavorin::expandControl;
using tavorin::testing::readFile;
using tavorin::parseTerminfo;
using tavorin::Terminfo;

struct Entry {
    std::string folder;   // the database it is in
    std::string name;
    std::string bytes;
};

// Every entry file under the system's terminfo folders.
std::vector<Entry> installedEntries() {
    std::vector<Entry> out;
    for (const char* folder : {"/lib/terminfo", "/usr/share/terminfo", "/etc/terminfo"}) {
        DIR* top = opendir(folder);
        if (top == nullptr) continue;
        while (const dirent* letter = readdir(top)) {
            if (letter->d_name[0] == '.') continue;
            const std::string sub = std::string(folder) + "/" + letter->d_name;
            DIR* d = opendir(sub.c_str());
            if (d == nullptr) continue;
            while (const dirent* e = readdir(d)) {
                const std::string path = sub + "/" + e->d_name;
                struct stat st {};
                if (e->d_name[0] == '.' || stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
                    continue;
                out.push_back({folder, e->d_name, readFile(path)});
            }
            closedir(d);
        }
        closedir(top);
    }
    return out;
}

// libtinfo set up on exactly this entry, its static variables all 0 (tparm
// keeps them in the terminal it is set up on).
bool oracleLoad(const Entry& e) {
    setenv("TERMINFO", e.folder.c_str(), 1);
    unsetenv("TERMINFO_DIRS");
    int error = 0;
    if (cur_term != nullptr) del_curterm(cur_term);
    cur_term = nullptr;
    return setupterm(e.name.c_str(), -1, &error) == OK;
}

// libtinfo refuses to set up paper (hc) and types too vague to drive (gn):
// such an entry has no oracle to compare with. The program refuses the same
// entries, so the reader must mark each one it is given.
bool oracleRefuses(const Entry& e, const Terminfo& ours) {
    if (oracleLoad(e)) return false;
    EXPECT_TRUE(ours.flag(tavorin::TermFlag::HardCopy) || ours.flag(tavorin::TermFlag::GenericType))
        << e.folder << "/" << e.name << ": libtinfo refuses it, and it is neither paper nor generic";
    return true;
}

const char* oracleString(const char* name) {
    const char* s = tigetstr(name);
    return s == reinterpret_cast<const char*>(-1) ? nullptr : s;
}

class InstalledEntries : public ::testing::Test {
protected:
    static void SetUpTestSuite() { entries_ = new std::vector<Entry>(installedEntries()); }
    static void TearDownTestSuite() { delete entries_; }
    static std::vector<Entry>* entries_;
};
std::vector<Entry>* InstalledEntries::entries_ = nullptr;

TEST_F(InstalledEntries, EveryCapabilityReadsAsLibtinfoReadsIt) {
    ASSERT_GT(entries_->size(), 10u) << "no terminfo database here";
    int extendedSeen = 0;
    int namedStringsFound = 0;
    for (const Entry& e : *entries_) {
        SCOPED_TRACE(e.folder + "/" + e.name);
        const auto ours = parseTerminfo(e.bytes);
        ASSERT_TRUE(ours.has_value());
        if (oracleRefuses(e, *ours)) continue;
        for (std::size_t i = 0; boolnames[i] != nullptr; ++i) {
            const bool theirs = tigetflag(boolnames[i]) > 0;
            EXPECT_EQ(i < ours->flags.size() && ours->flags[i], theirs) << boolnames[i];
        }
        for (std::size_t i = 0; numnames[i] != nullptr; ++i) {
            // libtinfo fills in a size the entry does not give.
            if (i == 0 || i == 2) continue;
            const int theirs = std::max(tigetnum(numnames[i]), -1);
            EXPECT_EQ(i < ours->numbers.size() ? ours->numbers[i] : -1, theirs) << numnames[i];
        }
        for (std::size_t i = 0; strnames[i] != nullptr; ++i) {
            const char* theirs = oracleString(strnames[i]);
            const bool have = i < ours->strings.size() && ours->strings[i].has_value();
            ASSERT_EQ(have, theirs != nullptr) << strnames[i];
            if (have) {
                EXPECT_EQ(*ours->strings[i], theirs) << strnames[i];
            }
        }
        // Every extended capability libtinfo lists is found by its name:
        // strings through the accessor the program looks them up with.
        const TERMTYPE& type = cur_term->type;
        const int extendedCount = type.ext_Booleans + type.ext_Numbers + type.ext_Strings;
        for (int k = 0; k < extendedCount; ++k) {
            const std::string name = type.ext_Names[k];
            const auto mine = std::find_if(ours->extended.begin(), ours->extended.end(),
                                           [&](const Terminfo::Extended& cap) { return cap.name == name; });
            if (k >= type.ext_Booleans + type.ext_Numbers) {
                const char* theirs = oracleString(name.c_str());
                const std::string* found = ours->extendedString(name);
                ASSERT_EQ(found != nullptr, theirs != nullptr) << name;
                if (found != nullptr) {
                    EXPECT_EQ(*found, theirs) << name;
                }
                if (found != nullptr && (name == "XM" || name == "Ss" || name == "Se")) ++namedStringsFound;
            } else if (k >= type.ext_Booleans) {
                ASSERT_NE(mine, ours->extended.end()) << name;
                EXPECT_EQ(mine->number, std::max(tigetnum(name.c_str()), -1)) << name;
            } else {
                ASSERT_NE(mine, ours->extended.end()) << name;
                EXPECT_EQ(mine->flag, tigetflag(name.c_str()) > 0) << name;
            }
        }
        for (const Terminfo::Extended& cap : ours->extended) {
            ++extendedSeen;
            if (cap.text) {
                const char* theirs = oracleString(cap.name.c_str());
                ASSERT_NE(theirs, nullptr) << cap.name;
                EXPECT_EQ(*cap.text, theirs) << cap.name;
            } else if (cap.number >= 0) {
                EXPECT_EQ(cap.number, tigetnum(cap.name.c_str())) << cap.name;
            } else if (cap.flag) {
                EXPECT_GT(tigetflag(cap.name.c_str()), 0) << cap.name;
            }
        }
    }
    EXPECT_GT(extendedSeen, 0) << "no entry here has extended capabilities";
    EXPECT_GT(namedStringsFound, 0) << "no XM, Ss or Se found by its name";
}

TEST_F(InstalledEntries, ControlStringsExpandAsTiparmExpandsThem) {
    struct Use {
        tavorin::TermString cap;
        std::vector<std::vector<int>> parameters;
    };
    const std::vector<Use> uses = {
        {tavorin::TermString::CursorAddress, {{0, 0}, {24, 79}, {9, 10}, {99, 199}, {12, 300}}},
        {tavorin::TermString::ColumnAddress, {{0}, {7}, {79}, {150}}},
        {tavorin::TermString::RowAddress, {{0}, {24}, {60}}},
        {tavorin::TermString::ParmRight, {{1}, {5}, {42}}},
        {tavorin::TermString::EraseChars, {{6}, {80}}},
        {tavorin::TermString::SetAnsiForeground, {{0}, {7}, {8}, {15}, {100}, {255}}},
        {tavorin::TermString::SetAnsiBackground, {{0}, {4}, {7}, {9}, {200}}},
        {tavorin::TermString::SetForeground, {{0}, {1}, {7}}},
        {tavorin::TermString::SetBackground, {{0}, {3}, {7}}},
    };
    int expanded = 0;
    for (const Entry& e : *entries_) {
        SCOPED_TRACE(e.folder + "/" + e.name);
        const auto ours = parseTerminfo(e.bytes);
        ASSERT_TRUE(ours.has_value());
        if (oracleRefuses(e, *ours)) continue;
        // One terminal's strings, one after another, on both sides: what one
        // leaves in the static variables the next one reads.
        tavorin::ControlStatics statics;
        for (const Use& use : uses) {
            const std::string* control = ours->string(use.cap);
            if (control == nullptr) continue;
            for (const auto& p : use.parameters) {
                const int a = p[0];
                const int b = p.size() > 1 ? p[1] : 0;
                const std::string mine = p.size() > 1 ? expandControl(*control, {a, b}, statics)
                                                      : expandControl(*control, {a}, statics);
                const char* theirs = tiparm(control->c_str(), a, b);
                ASSERT_NE(theirs, nullptr) << *control;
                EXPECT_EQ(mine, tavorin::withoutPadding(theirs)) << *control << " " << a << "," << b;
                ++expanded;
            }
        }
    }
    EXPECT_GT(expanded, 100);
}

TEST(TerminfoParameters, TheLanguageAsTiparmHasIt) {
    // Control strings no entry here may have, each against the oracle.
    const std::vector<std::string> controls = {
        "%p1%d;%p2%d",
        "%i%p1%d;%p2%dH",
        "%p1%02d|%p2%3d|%p1%-4d|%p2%:-5d|%p1%+d|%p1% d|%p2%.3d",
        "%p1%x %p1%X %p1%o %p1%#x %p1%#o",
        "%p1%c%p2%c",
        "%p1%' '%+%c",
        "%p1%{32}%+%c%p2%{32}%+%c",
        "%?%p1%{8}%<%t3%p1%d%e%p1%{16}%<%t9%p1%{8}%-%d%e38;5;%p1%d%;",
        "%?%p1%t<on>%e<off>%;%?%p2%t%?%p1%p2%=%tsame%eother%;%;",
        "%p1%Pa%p2%PZ%ga%gZ%*%d",
        "%p1%p2%/%d %p1%p2%m%d %p1%{0}%/%d %p1%{0}%m%d",
        "%p1%p2%&%d %p1%p2%|%d %p1%p2%^%d %p1%~%d %p1%!%d",
        "%p1%p2%>%d%p1%p2%<%d%p1%p2%A%d%p1%{0}%O%d",
        "%{-5}%p1%+%d",
        "%{300}%p1%-%d %{7}%p1%*%d",
        "a$<5>b$<2*/>c$<x>d",
        "%%%p1%d%%",
        "%",
        "%p1",
        "%?%p1%tunended",
        "%e%;%t",
    };
    const std::vector<std::pair<int, int>> parameters = {{0, 0}, {1, 2}, {7, 7}, {15, 3}, {200, 11}};
    for (const std::string& c : controls) {
        for (const auto& [a, b] : parameters) {
            const char* theirs = tiparm(c.c_str(), a, b);
            if (theirs == nullptr) continue;   // one libtinfo refuses is not a case
            EXPECT_EQ(expandControl(c, {a, b}), tavorin::withoutPadding(theirs))
                << c << " with " << a << "," << b;
        }
    }
}

// Static variables (A-Z) last from one expansion to the next, and belong to
// the caller that holds them; dynamic ones (a-z) start at 0 every time.
TEST(TerminfoParameters, StaticVariablesLastAcrossExpansions) {
    struct Step {
        int parameter;
        std::string expected;
    };
    struct Case {
        std::string control;
        std::vector<Step> steps;
    };
    const std::vector<Case> cases = {
        // Shows what the last call left, then keeps this call's value.
        {"%?%gA%tset%;%p1%PA", {{1, ""}, {0, "set"}, {0, ""}, {5, ""}, {5, "set"}}},
        {"%gZ%d%p1%PZ", {{7, "0"}, {9, "7"}, {-3, "9"}, {0, "-3"}}},
        // A running count.
        {"%gC%{1}%+%PC%gC%d", {{0, "1"}, {0, "2"}, {0, "3"}}},
        {"%?%ga%tset%;%p1%Pa", {{1, ""}, {1, ""}, {0, ""}}},
    };
    Entry xterm{"/usr/share/terminfo", "xterm", ""};
    if (!oracleLoad(xterm)) xterm.folder = "/lib/terminfo";
    for (const Case& c : cases) {
        ASSERT_TRUE(oracleLoad(xterm)) << "libtinfo, on a terminal of its own";
        tavorin::ControlStatics statics;
        tavorin::ControlStatics other;
        for (const Step& step : c.steps) {
            EXPECT_EQ(expandControl(c.control, {step.parameter}, statics), step.expected)
                << c.control << " given " << step.parameter;
            EXPECT_EQ(step.expected, tiparm(c.control.c_str(), step.parameter)) << c.control;
        }
        // Another holder's variables are its own.
        EXPECT_EQ(expandControl(c.control, {0}, other), c.steps.front().expected) << c.control;
    }
}

// An expansion is bounded: one past MaxControlBytes gives nothing and says
// it does not fit, whatever the string repeats; %i saturates.
TEST(TerminfoParameters, ExpansionsAreBounded) {
    std::string wide;
    for (int k = 0; k < 3000; ++k) wide += "%p1%0999d";
    struct Case {
        std::string control;
        std::pair<int, int> parameters;
        bool fits;
        std::string expected;   // where it fits
    };
    const std::vector<Case> cases = {
        {"%p1%0999d", {7, 0}, true, std::string(998, '0') + "7"},
        {wide, {7, 0}, false, ""},
        {"%p1%0999d%p1%0999d", {7, 0}, false, ""},
        {std::string(tavorin::MaxControlBytes, 'x'), {0, 0}, true, std::string(tavorin::MaxControlBytes, 'x')},
        {std::string(tavorin::MaxControlBytes + 1, 'x'), {0, 0}, false, ""},
        {"%i%p1%d;%p2%d", {INT_MAX, INT_MAX}, true, "2147483647;2147483647"},
        {"%i%p1%d;%p2%d", {INT_MAX - 1, -1}, true, "2147483647;0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control.substr(0, 40));
        const auto [a, b] = c.parameters;
        EXPECT_EQ(tavorin::expansionFits(c.control, {a, b}), c.fits);
        EXPECT_EQ(expandControl(c.control, {a, b}), c.expected);
    }
}

TEST(TerminfoParameters, PaddingMarksAreTakenOutAndOtherTextKept) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"\033[H\033[2J$<50>", "\033[H\033[2J"},
        {"$<1.5*/>x", "x"},
        {"$<>x", "$<>x"},          // no delay in it
        {"$<5x", "$<5x"},          // never closed
        {"cost $5", "cost $5"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(tavorin::withoutPadding(in), out) << in;
}

TEST(TerminfoDamage, DamagedEntriesAreRefusedOrReadSafely) {
    std::vector<Entry> entries = installedEntries();
    ASSERT_FALSE(entries.empty());
    std::mt19937 random(20261221);
    for (std::size_t k = 0; k < entries.size(); k += 7) {
        const std::string& bytes = entries[k].bytes;
        // Cut short anywhere.
        for (std::size_t n = 0; n < bytes.size(); n += 3) {
            const auto cut = parseTerminfo(std::string_view(bytes).substr(0, n));
            if (!cut) continue;
            for (const auto& s : cut->strings) {
                if (s) {
                    EXPECT_LE(s->size(), n);
                }
            }
        }
        // Bytes changed at random, header counts and offsets included.
        for (int round = 0; round < 300; ++round) {
            std::string changed = bytes;
            for (int m = 0; m < 4; ++m)
                changed[random() % changed.size()] = static_cast<char>(random());
            const auto entry = parseTerminfo(changed);
            if (!entry) continue;
            for (const auto& s : entry->strings) {
                if (s) {
                    EXPECT_LT(s->size(), changed.size());
                }
            }
        }
    }
    const std::string header = std::string("\x1a\x01\xff\x7f\x00\x00\x00\x00\x00\x00\x00\x00", 12);
    EXPECT_FALSE(parseTerminfo(header)) << "a names size past the end";
    EXPECT_FALSE(parseTerminfo(std::string(tavorin::MaxTerminfoBytes + 1, '\x1a')));
    EXPECT_FALSE(parseTerminfo("not a terminfo entry"));
    EXPECT_FALSE(parseTerminfo(""));
}

TEST(TerminfoPlaces, OnlyPlainNamesAreLookedFor) {
    const tavorin::TerminfoPlaces places{"/opt/ti", "/home/u", "/a::/b"};
    for (const char* bad : {"", "../../etc/passwd", "a/b", ".", "..", "xterm\n", "x\033y"})
        EXPECT_TRUE(tavorin::terminfoCandidates(bad, places).empty()) << bad;
    EXPECT_TRUE(tavorin::terminfoCandidates(std::string(300, 'x'), places).empty());
    // The system's places, met first in the empty part, are not looked in again.
    const std::vector<std::string> expected = {
        "/opt/ti/x/xterm",       "/opt/ti/78/xterm",
        "/home/u/.terminfo/x/xterm", "/home/u/.terminfo/78/xterm",
        "/a/x/xterm",            "/a/78/xterm",
        "/etc/terminfo/x/xterm", "/etc/terminfo/78/xterm",
        "/lib/terminfo/x/xterm", "/lib/terminfo/78/xterm",
        "/usr/share/terminfo/x/xterm", "/usr/share/terminfo/78/xterm",
        "/b/x/xterm",            "/b/78/xterm",
    };
    EXPECT_EQ(tavorin::terminfoCandidates("xterm", places), expected);
    EXPECT_EQ(tavorin::terminfoCandidates("vt100", {}).front(), "/etc/terminfo/v/vt100");

    // A variable of thousands of parts: a bounded list, the system's places last.
    const std::string colons(120000, ':');
    std::string many;
    for (int k = 0; k < 5000; ++k) many += "/d" + std::to_string(k) + ":";
    for (const std::string* dirs : std::vector<const std::string*>{&colons, &many}) {
        const auto candidates = tavorin::terminfoCandidates("xterm", {nullptr, nullptr, dirs->c_str()});
        EXPECT_LE(candidates.size(), 2 * tavorin::MaxTerminfoPlaces);
        EXPECT_EQ(candidates.back(), "/usr/share/terminfo/78/xterm");
    }
}

// Entries from the user's own folder: a sound one is read, one that is not
// an entry (garbage, too long, a pipe nobody writes, a folder) is passed
// over at once and the search goes on.
TEST(TerminfoPlaces, TheUsersFolderIsReadSafely) {
    namespace fs = std::filesystem;
    const std::vector<Entry> entries = installedEntries();
    ASSERT_FALSE(entries.empty());
    const fs::path folder = fs::temp_directory_path() / ("terminfo-test-" + std::to_string(getpid()));
    fs::create_directories(folder / "z");
    auto write = [&](const std::string& name, const std::string& bytes) {
        std::ofstream(folder / "z" / name, std::ios::binary) << bytes;
    };
    write("zgood", entries.front().bytes);
    write("zgarbage", "\x1a\x01 this is not a compiled entry");
    write("zlong", std::string(tavorin::MaxTerminfoBytes * 4, '\x1a'));
    ASSERT_EQ(mkfifo((folder / "z" / "zpipe").c_str(), 0600), 0);
    fs::create_directories(folder / "z" / "zfolder");
    setenv("TERMINFO", folder.c_str(), 1);
    unsetenv("TERMINFO_DIRS");
    const auto start = std::chrono::steady_clock::now();
    const auto good = tavorin::loadTerminfo("zgood");
    ASSERT_TRUE(good.has_value());
    EXPECT_EQ(good->names, parseTerminfo(entries.front().bytes)->names);
    for (const char* bad : {"zgarbage", "zlong", "zpipe", "zfolder", "zmissing"})
        EXPECT_FALSE(tavorin::loadTerminfo(bad).has_value()) << bad;
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2)) << "a read waited";
    // A name found here first, before the system's own.
    fs::create_directories(folder / "x");
    std::ofstream(folder / "x" / "xterm", std::ios::binary) << entries.front().bytes;
    EXPECT_EQ(tavorin::loadTerminfo("xterm")->names, good->names);
    fs::remove_all(folder);
}

}  // namespace
