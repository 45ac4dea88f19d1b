/*
 * Checks the printed lists from the line template up to the finished printout. Templates are
 * parsed into pieces and filled with items, a ReportChannel sends the text to screen or printer
 * while counting columns, and printList runs a list routine behind a readiness test and an error
 * box. SampleList serves as that routine, and samplePrintout holds the bytes it must produce. The
 * printer is a memory buffer, a file of MemoryConsole or the Printer that TAVORIN_PRINTER names.
 * Key presses and snapshots are queued before printList runs, because the error box waits for a
 * key.
 */
#include "console/report.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "unix/printer.h"
#include "console/screen_layout.h"
#include "scripted_console.h"
#include "support/read_file.h"

namespace tavorin {
namespace {

using testing::cells;
using testing::readFile;
using testing::scriptedConsole;

std::string blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

// Columns are 1-based and worked out by summing piece widths from the left. In the yahrzeit line
// five blanks come first, so the year starts at 6, and its 4 digits and two blanks put the weekday
// at 12. A field moved by one character in a template is reported here by template name and field
// number.
TEST(LineTemplate, FieldsOfTheProgramsTemplates) {
    struct Field {
        PieceKind kind;
        int column;
        int width;
    };
    constexpr PieceKind S = PieceKind::StringField;
    constexpr PieceKind N = PieceKind::NumberField;
    struct Case {
        std::string_view name;
        std::string_view text;
        std::vector<Field> fields;
    } cases[] = {
        {"observance", ObservanceLineTemplate,
         {{S, 6, 18}, {S, 25, 7}, {S, 33, 2}, {N, 37, 4}, {S, 41, 3}, {S, 45, 9}, {S, 57, 9},
          {S, 67, 2}, {N, 71, 4}}},
        {"yahrzeit", YahrzeitLineTemplate, {{N, 6, 4}, {S, 12, 10}, {S, 23, 9}, {N, 33, 2}}},
        {"common month", CommonMonthLineTemplate,
         {{S, 4, 9}, {N, 17, 4}, {S, 29, 7}, {S, 37, 2}, {N, 41, 4}}},
        {"hebrew month", HebrewMonthLineTemplate,
         {{S, 4, 7}, {N, 15, 4}, {S, 27, 9}, {S, 37, 2}, {S, 41, 4}}},
        {"calendar day", CalendarDayTemplate, {{N, 1, 4}}},
        {"version", VersionTemplate, {{N, 9, 4}}},
    };
    for (const Case& c : cases) {
        const LineTemplate t = parseTemplate(c.text);
        std::vector<Field> fields;
        int column = 1;
        for (const TemplatePiece& p : t.pieces) {
            if (p.kind != PieceKind::Literal) fields.push_back({p.kind, column, p.width});
            column += p.width;
        }
        EXPECT_EQ(column - 1, static_cast<int>(c.text.size())) << c.name;
        ASSERT_EQ(fields.size(), c.fields.size()) << c.name;
        for (std::size_t i = 0; i < fields.size(); ++i) {
            EXPECT_EQ(fields[i].kind, c.fields[i].kind) << c.name << " field " << i + 1;
            EXPECT_EQ(fields[i].column, c.fields[i].column) << c.name << " field " << i + 1;
            EXPECT_EQ(fields[i].width, c.fields[i].width) << c.name << " field " << i + 1;
        }
    }
    const TemplatePiece version = parseTemplate(VersionTemplate).pieces.back();
    EXPECT_EQ(version.integerDigits, 1);
    EXPECT_EQ(version.decimals, 2);
}

TEST(FormatTemplate, ListLinesOfTheScreens) {
    EXPECT_EQ(formatTemplate(YahrzeitLineTemplate, {2150L, "Wednesday", "March", 20L}),
              blanks(5) + "2150" + blanks(2) + "Wednesday " + " " + "March    " + " " + "20" +
                  blanks(5));
    EXPECT_EQ(formatTemplate(YahrzeitLineTemplate, {2150, "Wednesday", "March", 20}).size(), 39u);

    EXPECT_EQ(formatTemplate(ObservanceLineTemplate, {"Fast of Esther", "Adar   ", "11", 5750,
                                                      "(-)", "Thursday", "March", " 8", 1990}),
              blanks(5) + "Fast of Esther    " + " " + "Adar   " + " " + "11" + ", " + "5750" +
                  "(-)" + " " + "Thursday " + blanks(3) + "March    " + " " + " 8" + ", " +
                  "1990" + blanks(4));
    // The empty fifth item still takes its field's three columns, so the weekday stays at column
    // 45.
    EXPECT_EQ(formatTemplate(ObservanceLineTemplate, {"Purim", "Adar   ", "14", 5750, "",
                                                      "Sunday", "March", "11", 1990}),
              blanks(5) + "Purim" + blanks(13) + " " + "Adar   " + " " + "14" + ", " + "5750" +
                  blanks(3) + " " + "Sunday   " + blanks(3) + "March    " + " " + "11" + ", " +
                  "1990" + blanks(4));

    // The day 1 is no item but template text: the month fills columns 4 to 12, the literal day and
    // comma stand in 13 to 16 and the year starts at 17. The Hebrew line below takes its last year
    // as a string, where this one takes a number.
    EXPECT_EQ(formatTemplate(CommonMonthLineTemplate, {"January", 1990, "Tevet  ", " 4", 5750}),
              "   January   1, 1990  <==>  Tevet    4, 5750   ");
    EXPECT_EQ(formatTemplate(HebrewMonthLineTemplate, {"Tishri ", 5751, "September", "20", "1990"}),
              "   Tishri  1, 5751  <==>  September 20, 1990   ");
}

TEST(FormatTemplate, NumberAndStringFields) {
    // A string field spans both backslashes and the blanks between them, so two adjacent
    // backslashes make a field of 2 and cut 12345 to 12. A number too wide for its field keeps all
    // its digits behind a percent sign and makes the line longer.
    struct Case {
        std::string_view tmpl;
        TemplateItem item;
        std::string want;
    } cases[] = {
        {CalendarDayTemplate, 5L, "   5"},
        {CalendarDayTemplate, 2150L, "2150"},
        {CalendarDayTemplate, 0L, "   0"},
        {CalendarDayTemplate, 12345L, "%12345"},   // too wide: in full behind %
        {CalendarDayTemplate, 4.6, "   5"},        // a whole-number field rounds
        {VersionTemplate, 1.08, "Version 1.08"},
        {VersionTemplate, 1.0, "Version 1.00"},
        {VersionTemplate, 2.346, "Version 2.35"},
        {VersionTemplate, 12.5, "Version %12.50"},
        {"\\       \\", "Wednesday", "Wednesday"},   // cut to 9
        {"\\        \\", "Wednesday", "Wednesday "},
        {"\\     \\x", "Tishri", "Tishri x"},
        {"\\\\", "12345", "12"},
        {"\\x\\ #.", 7L, "\\x\\ 7."},                // not fields: literal
    };
    for (const Case& c : cases) {
        EXPECT_EQ(formatTemplate(c.tmpl, std::span(&c.item, 1)), c.want) << c.tmpl;
    }
    // A field without an item stays blank.
    EXPECT_EQ(formatTemplate(YahrzeitLineTemplate, {2150L}), blanks(5) + "2150" + blanks(30));
}

// Only bits 0x08, 0x10 and 0x20 decide: the printer is ready when 0x10 alone is set among them.
// 0xD0 masks to 0x10 and passes, 0x18 keeps 0x08 and fails, and 0x80 lacks 0x10.
TEST(PrinterReady, SelectedWithoutErrorOrPaperOut) {
    struct Case {
        std::uint8_t status;
        bool ready;
    } cases[] = {{0x90, true}, {0x10, true}, {0x11, true}, {0xD0, true}, {0x00, false},
                 {0x18, false}, {0x30, false}, {0x38, false}, {0x80, false}, {0x08, false}};
    for (const Case& c : cases) EXPECT_EQ(printerReady(c.status), c.ready) << int(c.status);

    auto none = scriptedConsole();
    EXPECT_FALSE(printerReady(*none));
    MemoryConsole::Options ready;
    ready.printerReady = true;
    EXPECT_TRUE(printerReady(*scriptedConsole(ready)));
}

std::unique_ptr<MemoryConsole> bufferPrinter(long failAfter = -1) {
    MemoryConsole::Options options;
    options.printerReady = true;
    options.printerFailAfter = failAfter;
    return scriptedConsole(options);
}

// Traced by columns: tabTo 14 from column 1 sends 13 blanks, three counted characters lead to 17,
// and the tab back to 5 sends a line end and 4 blanks. A carriage return within the text sets the
// column to 1, so x, return and y end at 2.
TEST(ReportChannel, ColumnCountAndTabs) {
    auto console = bufferPrinter();
    ReportChannel ch = openChannel(*console, PrinterTarget);
    EXPECT_EQ(ch.column, 1);
    lineFeed(ch);
    lineFeed(ch);
    lineFeed(ch);
    tabTo(ch, 14);   // line feeds leave the column at 1
    EXPECT_EQ(ch.column, 14);
    writeText(ch, "ab\x01\xE0");   // a control code does not count, code 224 does
    EXPECT_EQ(ch.column, 17);
    tabTo(ch, 5);   // already past: a line end first
    writeText(ch, "x\ry");
    EXPECT_EQ(ch.column, 2);
    tabTo(ch, 0);   // below 1 counts as 1: past it, so a line end
    tabTo(ch, 2);
    formFeed(ch);
    endLine(ch);
    EXPECT_TRUE(closeChannel(ch));
    EXPECT_EQ(console->printed(),
              "\n\n\n" + blanks(13) + "ab\x01\xE0" + "\r\n" + blanks(4) + "x\ry" + "\r\n" + " " +
                  "\f\r\n");
}

TEST(ReportChannel, NumbersAndCentredHeaders) {
    auto console = bufferPrinter();
    ReportChannel ch = openChannel(*console, PrinterTarget);
    // A number is written with a sign place before it and a blank after it, so 2150 takes 6
    // characters and -7 takes 3. LONG_MIN is included because its positive counterpart does not
    // fit in a long on two's complement machines, so negating it to get the digits would overflow.
    writeNumber(ch, 2150);
    writeNumber(ch, -7);
    writeNumber(ch, 0);
    writeNumber(ch, LONG_MIN);
    endLine(ch);
    centreLine(ch, "For:___________________________________");
    centreLine(ch, std::string(90, '='));   // wider than the page: no tab at all
    EXPECT_TRUE(closeChannel(ch));
    EXPECT_EQ(console->printed(), " 2150 -7  0 -" + std::to_string(LONG_MIN).substr(1) + " \r\n" +
                                      blanks(19) + "For:___________________________________" +
                                      "\n\r\n" + std::string(90, '=') + "\n\r\n");
}

TEST(ReportChannel, ScreenTargetWritesAtTheCursor) {
    auto console = scriptedConsole();
    TextScreen& screen = console->screen();
    screen.setColours(0, 7);
    // The line starts at the cursor and not at column 1, so its 39 characters land in columns 2 to
    // 40 and the cells at 1 and 41 stay blank.
    screen.placeCursor(7, 2);
    ReportChannel ch = openChannel(*console, ScreenTarget);
    writeTemplateLine(ch, YahrzeitLineTemplate, {2150L, "Wednesday", "March", 20L});
    EXPECT_EQ(screen.cursorRow(), 8);
    EXPECT_EQ(screen.cursorColumn(), 1);
    EXPECT_EQ(ch.column, 1);
    lineFeed(ch);   // printer only
    formFeed(ch);
    screen.placeCursor(8, 41);
    writeText(ch, "ab");
    EXPECT_TRUE(closeChannel(ch));
    writeText(ch, "zz");   // a closed channel writes nothing
    EXPECT_EQ(cells(*console, 7, 1, 41), " " + formatTemplate(YahrzeitLineTemplate,
                                                          {2150L, "Wednesday", "March", 20L}) +
                                             " ");
    EXPECT_EQ(cells(*console, 8, 40, 44), " ab  ");
    // Foreground 0 on background 7: the background is the high digit, which gives 0x70.
    EXPECT_EQ(testing::visibleAttr(*console, 7, 2), 0x70);
    EXPECT_TRUE(console->printed().empty());
}

// The two windows the print sequence opens, the test's own: a notice and
// the box for a printer that is not ready, which waits for a key.
constexpr PopupId Notice{PopupGroup::Panels, 1};
constexpr PopupId NotReady{PopupGroup::Errors, 1};
constexpr std::array<std::string_view, 1> NoticeLines{"Printing..."};
constexpr std::array<std::string_view, 1> NotReadyLines{"Printer is not ready!"};
constexpr std::array<PopupEntry, 2> PrintWindows{{
    {Notice, "Notice", "", 12, 33, 3, NoticeLines},
    {NotReady, "NotReady", "ERROR", 0, 0, 0, NotReadyLines},
}};

PopupWindows printWindows() {
    PopupWindows windows;
    windows.catalogue = PrintWindows;
    PopupWindow& box = windows.group(PopupGroup::Errors);
    box.kind = WindowKind::WaitForKey;
    box.top = 12;
    box.left = 40;
    return windows;
}

// A list routine of the shape the list screens use: notice, channel, page
// header, lines, form feed, close, pop.
struct SampleList {
    Console& console;
    PopupWindows& windows;
    // The results live in this object, so callers pass it through std::ref; a copy would count its
    // own runs and leave these untouched.
    int runs = 0;
    bool noticeShown = false;

    bool operator()(ReportTarget target) {
        ++runs;
        if (target == PrinterTarget) openPopup(console, windows, Notice);
        // An opened notice is on show as page 1, so this records that it was visible before the
        // channel was opened.
        noticeShown = console.screen().visiblePage() == 1;
        ReportChannel ch = openChannel(console, target);
        if (target == PrinterTarget) {
            // These are bare line feeds and not line ends: the column is 1 and stays 1, so after
            // endLine the tab to 34 sends 33 blanks and no extra line end.
            lineFeed(ch);
            lineFeed(ch);
            lineFeed(ch);
            endLine(ch);
            tabTo(ch, 34);
            writeText(ch, "YAHRZEIT DATES");
            lineFeed(ch);
            endLine(ch);
            centreLine(ch, "For:___________________________________");
        }
        // The 19 literal blanks shift the 39 wide line towards the middle and put it under the For
        // line, which centreLine also starts at column 20.
        const std::string tmpl = blanks(19) + std::string(YahrzeitLineTemplate);
        writeTemplateLine(ch, tmpl, {2150L, "Wednesday", "March", 20L});
        writeTemplateLine(ch, tmpl, {2151L, "Monday", "April", 7L});
        if (target == PrinterTarget) formFeed(ch);
        // The result is kept across the pop, because popPage has to run after a failed printout
        // too; otherwise the notice would stay under the error box.
        const bool printed = closeChannel(ch);
        if (target == PrinterTarget) popPage(console);
        return printed;
    }
};

// Spelled out without the channel or template calls, so an error in them cannot repeat itself in
// the expected text. A bare line feed comes from lineFeed, return plus line feed from endLine, and
// centreLine gives both in turn.
std::string samplePrintout() {
    return "\n\n\n\r\n" + blanks(33) + "YAHRZEIT DATES\n\r\n" + blanks(19) +
           "For:___________________________________\n\r\n" + blanks(19) + blanks(5) +
           "2150  Wednesday  March     20     \r\n" + blanks(19) + blanks(5) +
           "2151  Monday     April      7     \r\n\f";
}

struct TempDir {
    std::filesystem::path path;
    TempDir() {
        // mkdtemp replaces the six X in place, so the pattern has to be a writable array and not a
        // string literal.
        char pattern[] = "/tmp/tavorin-report-XXXXXX";
        path = mkdtemp(pattern);
    }
    ~TempDir() { std::filesystem::remove_all(path); }
};

TEST(PrintList, BytesThroughAFilePrinter) {
    TempDir dir;
    MemoryConsole::Options options;
    options.printerFile = (dir.path / "lpt1").string();
    auto console = scriptedConsole(options);
    PopupWindows windows = printWindows();
    console->screen().placeCursor(4, 2);
    console->screen().write("list on the screen");

    SampleList list{*console, windows};
    EXPECT_TRUE(printList(*console, windows, NotReady, std::ref(list)));
    EXPECT_EQ(list.runs, 1);
    EXPECT_TRUE(list.noticeShown);
    EXPECT_EQ(readFile(dir.path / "lpt1"), samplePrintout());

    // The screen comes back as it was, and a second list is appended.
    EXPECT_EQ(console->screen().visiblePage(), 0);
    EXPECT_EQ(cells(*console, 4, 2, 19), "list on the screen");
    EXPECT_TRUE(printList(*console, windows, NotReady, std::ref(list)));
    EXPECT_EQ(readFile(dir.path / "lpt1"), samplePrintout() + samplePrintout());
}

TEST(PrintList, NotReadyShowsTheErrorBoxAndWritesNothing) {
    auto console = scriptedConsole();
    PopupWindows windows = printWindows();
    std::string shown;
    console->onSnap = [&](const std::string& dump) { shown = dump; };
    // The snapshot is queued ahead of the key, so it is taken while the box still waits; the other
    // way round the box would already be closed.
    console->pushSnap();
    console->pushKey(Key::F1);
    SampleList list{*console, windows};
    EXPECT_FALSE(printList(*console, windows, NotReady, std::ref(list)));
    EXPECT_EQ(list.runs, 0);
    EXPECT_NE(shown.find("Printer is not ready!"), std::string::npos);
    EXPECT_EQ(console->screen().visiblePage(), 0);
    EXPECT_TRUE(console->scriptEmpty());
}

// Counts the writes the channel still makes after one has failed.
class CountingPrinter : public MemoryConsole {
public:
    using MemoryConsole::MemoryConsole;
    int writesAfterFailure = 0;
    bool failedOnce = false;
    // The call that fails is not counted itself, as the flag is set after the counting; only a
    // later attempt raises the number.
    bool printerWrite(std::string_view bytes) override {
        if (failedOnce) ++writesAfterFailure;
        const bool ok = MemoryConsole::printerWrite(bytes);
        if (!ok) failedOnce = true;
        return ok;
    }
};

// A printer that fails in the middle of the list ends it there and says
// so: the error box over the list screen, not the menu as if printed.
TEST(PrintList, AWriteThatFailsEndsTheListAndSaysNotReady) {
    MemoryConsole::Options options;
    options.printerReady = true;
    // The three line feeds and the line end make 5 bytes and the tab 33, so the limit of 40 falls
    // after the first two letters of YAHRZEIT, when the readiness test has long passed.
    options.printerFailAfter = 40;
    CountingPrinter console(options);
    // A second wait for a key could never be answered from the script, so the process is stopped
    // here instead of hanging.
    console.onScriptEnd = [](MemoryConsole&) {
        ADD_FAILURE() << "the error box waited for a second key";
        std::abort();
    };
    std::string shown;
    console.onSnap = [&](const std::string& dump) { shown = dump; };
    console.pushSnap();
    console.pushKey(Key::Enter);
    PopupWindows windows = printWindows();
    SampleList list{console, windows};
    EXPECT_FALSE(printList(console, windows, NotReady, std::ref(list)));
    EXPECT_EQ(list.runs, 1);
    EXPECT_TRUE(console.failedOnce);
    // After a failed write the channel must swallow the rest of the list, since SampleList goes on
    // calling it to the end, form feed included.
    EXPECT_EQ(console.writesAfterFailure, 0);
    EXPECT_EQ(console.printed(), samplePrintout().substr(0, 40));
    EXPECT_NE(shown.find("Printer is not ready!"), std::string::npos);
    EXPECT_EQ(shown.find("Printing..."), std::string::npos) << "the notice stayed under the box";
    EXPECT_TRUE(console.scriptEmpty());
    EXPECT_EQ(console.screen().visiblePage(), 0);   // box and notice gone, the menu can return
}

TEST(PrintList, PrintersThatCannotTakeTheList) {
    TempDir dir;
    const std::filesystem::path readOnly = dir.path / "read-only";
    std::ofstream(readOnly).put('x');
    chmod(readOnly.c_str(), 0444);

    struct Case {
        const char* what;
        std::string file;
    } cases[] = {
        {"a directory", dir.path.string()},
        {"a full device", "/dev/full"},
        {"a read-only file", readOnly.string()},
    };
    for (const Case& c : cases) {
        if (c.file == readOnly.string() && geteuid() == 0) continue;   // root writes anyway
        if (c.file == "/dev/full" && access("/dev/full", W_OK) != 0) continue;
        MemoryConsole::Options options;
        options.printerFile = c.file;
        auto console = scriptedConsole(options);
        console->pushKey(Key::Enter);   // for an error box, if one comes
        PopupWindows windows = printWindows();
        SampleList list{*console, windows};
        // The result and the page have to be the same whether printing fails before or during the
        // list, so nothing is asserted here about the box or list.runs.
        EXPECT_FALSE(printList(*console, windows, NotReady, std::ref(list))) << c.what;
        EXPECT_EQ(console->screen().visiblePage(), 0) << c.what;
    }
    // The single byte shows that a refused list neither truncated nor extended the file.
    EXPECT_EQ(readFile(readOnly), "x");
}

// The memory console with the program's own printer behind it, the one
// TAVORIN_PRINTER names.
class DevicePrinterConsole : public MemoryConsole {
public:
    std::uint8_t printerStatus() override { return printer_.status(); }
    bool printerBegin() override { return printer_.begin(); }
    bool printerWrite(std::string_view bytes) override { return printer_.write(bytes); }
    bool printerEnd() override { return printer_.end(); }

private:
    Printer printer_;
};

// Holds the variable for one scope. The destructor removes it instead of restoring an earlier
// value, so the next test starts without a named printer.
struct PrinterVariable {
    explicit PrinterVariable(const std::string& path) { setenv("TAVORIN_PRINTER", path.c_str(), 1); }
    ~PrinterVariable() { unsetenv("TAVORIN_PRINTER"); }
};

struct DevicePrint {
    bool printed = false;
    int listRuns = 0;
    std::string shown;   // the screen while an error box waited, if one did
    // -1 is no page number, so a result that was never filled in fails the check against 0.
    int visiblePage = -1;
};

DevicePrint printThrough(const std::string& device) {
    // Declared before the console, so the name is set before the Printer exists and is cleared
    // only after the console is destroyed.
    PrinterVariable variable(device);
    DevicePrinterConsole console;
    console.onScriptEnd = [](MemoryConsole&) {
        ADD_FAILURE() << "the script ran out";
        std::abort();
    };
    DevicePrint result;
    console.onSnap = [&](const std::string& dump) { result.shown = dump; };
    PopupWindows windows = printWindows();
    SampleList list{console, windows};
    // Queued for both outcomes: a printout that succeeds opens no error box and needs neither,
    // which is why no caller checks for an empty script.
    console.pushSnap();
    console.pushKey(Key::Enter);
    result.printed = printList(console, windows, NotReady, std::ref(list));
    result.listRuns = list.runs;
    result.visiblePage = console.screen().visiblePage();
    return result;
}

TEST(PrintList, BytesThroughTheNamedPrinterFile) {
    TempDir dir;
    const std::string file = (dir.path / "printout").string();
    std::ofstream{file};   // the printer is a file that exists
    // Each pass builds a new console and Printer, so the second printout has to append to what an
    // earlier Printer left rather than to a stream still open.
    for (int list = 1; list <= 2; ++list) {
        const DevicePrint p = printThrough(file);
        EXPECT_TRUE(p.printed);
        EXPECT_EQ(p.visiblePage, 0);
    }
    EXPECT_EQ(readFile(file), samplePrintout() + samplePrintout());   // a file is appended to
}

TEST(PrintList, NamedPrintersThatAreNotReadyOrFail) {
    TempDir dir;
    const std::filesystem::path readOnly = dir.path / "read-only";
    std::ofstream(readOnly).put('x');
    chmod(readOnly.c_str(), 0444);
    const bool rootWritesAnyway = geteuid() == 0;

    // Each gets the error box: before the list where the readiness test
    // already fails, after it where the device fails the list.
    struct Case {
        const char* what;
        std::string device;
        int listRuns;
    } cases[] = {
        {"a directory", dir.path.string(), 0},
        {"a missing directory", (dir.path / "none" / "lpt1").string(), 0},
        {"a read-only file", readOnly.string(), 0},
        {"a full device", "/dev/full", 1},
    };
    for (const Case& c : cases) {
        if (c.device == readOnly.string() && rootWritesAnyway) continue;
        if (c.device == "/dev/full" && access("/dev/full", W_OK) != 0) continue;
        const DevicePrint p = printThrough(c.device);
        EXPECT_FALSE(p.printed) << c.what;
        EXPECT_EQ(p.visiblePage, 0) << c.what;
        EXPECT_EQ(p.listRuns, c.listRuns) << c.what;
        // The text is filled in only when the snapshot is reached, so this proves that the box
        // came up and not merely that printing failed.
        EXPECT_NE(p.shown.find("Printer is not ready!"), std::string::npos) << c.what;
    }
    EXPECT_EQ(readFile(readOnly), "x");
}

}  // namespace
}  // namespace tavorin
