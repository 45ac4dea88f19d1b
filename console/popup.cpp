/*
 * Draws a framed window on a page of its own, shows it complete and then returns, waits for a key
 * or runs a menu, as the window's kind says. openPopup finds the catalogue entry, writes the
 * fields its group varies into that group's shared record, where they stay for later windows, and
 * passes record and texts to runWindow. That measures the texts, draws the frame and lines, and
 * for a menu leaves the marking to chooseRow, which calls back to paint rows as the highlight
 * moves.
 */
#include "console/popup.h"

#include <algorithm>
#include <vector>

#include "console/menu_mouse.h"
#include "console/screen_layout.h"

namespace tavorin {

namespace {

// Code page 437 characters of the hint: up, blank, down, blank, and the
// Enter arrow drawn as left-pointer, horizontal, corner.
constexpr char MenuHintChars[] = {24, 32, 25, 32, 17, static_cast<char>(Box::SingleHorizontal),
                                  static_cast<char>(Box::SingleBottomRight)};
constexpr std::string_view MouseHint = " or use Mouse ";

struct BorderChars {
    char topLeft, topRight, bottomLeft, bottomRight, vertical, horizontal;
};

BorderChars bordersOf(FrameStyle style) {
    auto c = [](std::uint8_t code) { return static_cast<char>(code); };
    using namespace Box;
    switch (style) {
    case FrameStyle::Single:
        return {c(SingleTopLeft), c(SingleTopRight), c(SingleBottomLeft), c(SingleBottomRight),
                c(SingleVertical), c(SingleHorizontal)};
    case FrameStyle::Double:
        return {c(DoubleTopLeft), c(DoubleTopRight), c(DoubleBottomLeft), c(DoubleBottomRight),
                c(DoubleVertical), c(DoubleHorizontal)};
    case FrameStyle::Blank: break;
    }
    // Blank borders still take up their cells, so a window has the same size in every style.
    return {' ', ' ', ' ', ' ', ' ', ' '};
}

void placeHidden(TextScreen& screen, int row, int column) {
    screen.placeCursor(row, column);
    screen.showCursor(false);
}

void writeIn(TextScreen& screen, int fg, int bg, std::string_view text) {
    screen.setColours(fg, bg);
    screen.write(text);
}

std::string padded(std::string_view text, int width) {
    std::string out(text);
    if (static_cast<int>(out.size()) < width) out.append(static_cast<std::size_t>(width) - out.size(), ' ');
    return out;
}

// Item k of a menu as drawn at first and when it loses the highlight: the
// first character in the letter colours, the rest in text colours.
void paintItemPlain(TextScreen& screen, const PopupWindow& w, int row, std::string_view item,
                    int width) {
    // Quit at width 6 becomes a blank, Q, uit with two blanks, and a closing blank: 8 cells, the
    // width + 2 that the frame encloses.
    const std::string text = padded(item, width);
    placeHidden(screen, row, w.left + 1);
    writeIn(screen, w.textFg, w.textBg, " ");
    writeIn(screen, w.letterFg, w.letterBg, text.substr(0, 1));
    writeIn(screen, w.textFg, w.textBg, text.substr(1) + " ");
}

// Covers the same cells as paintItemPlain, so either one fully replaces the other. The leading
// blank takes the letter's colours here.
void paintItemHighlighted(TextScreen& screen, const PopupWindow& w, int row,
                          std::string_view item, int width) {
    const std::string text = padded(item, width);
    placeHidden(screen, row, w.left + 1);
    writeIn(screen, w.highlightLetterFg, w.highlightLetterBg, " " + text.substr(0, 1));
    writeIn(screen, w.highlightFg, w.highlightBg, text.substr(1) + " ");
}

int runSelection(Console& console, const PopupWindow& w, std::span<const std::string_view> items,
                 int width, int firstItem) {
    TextScreen& screen = console.screen();
    // choice only views these letters, so the string has to live until chooseRow returns.
    const std::string letters = selectionLetters(items);
    const RowChoice choice{static_cast<int>(items.size()), firstItem, letters};
    return chooseRow(console, choice, [&](int k, bool marked) {
        const std::string_view item = items[static_cast<std::size_t>(k - 1)];
        if (marked) {
            paintItemHighlighted(screen, w, w.top + k, item, width);
        } else {
            paintItemPlain(screen, w, w.top + k, item, width);
        }
    });
}

}  // namespace

std::string makeMenuHint(bool mousePresent) {
    std::string hint(MenuHintChars, sizeof MenuHintChars);
    if (mousePresent) hint += MouseHint;
    return hint;
}

std::string selectionLetters(std::span<const std::string_view> items) {
    std::string letters;
    for (std::string_view item : items) {
        const auto first = item.find_first_not_of(' ');
        if (first == std::string_view::npos) continue;
        // Print, Page, Quit give P, A, Q: Page finds its P taken and moves on to a.
        for (char c : item.substr(first)) {
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
            if (letters.find(c) == std::string::npos) {
                letters += c;
                break;
            }
        }
    }
    return letters;
}

PopupOutcome openPopup(Console& console, PopupWindows& windows, int group, int number,
                       int firstItem) {
    const PopupEntry* entry = findPopup(windows.catalogue, PopupId{group, number});
    // The group test keeps windows.group from indexing outside its records.
    if (entry == nullptr || group < 1 || group > PopupGroup::Count) return 0;
    PopupWindow& window = windows.group(group);

    std::string footer;
    switch (group) {
    case PopupGroup::Panels:
        window.top = entry->top;
        window.left = entry->left;
        window.frameBg = entry->background;
        window.textBg = entry->background;
        break;
    case PopupGroup::Errors: footer = AnyKeyFooter; break;
    case PopupGroup::Menus:
        // Menus take only their top from the entry; left edge, kind and colours are the record's.
        window.top = entry->top;
        footer = std::string(MenuFooterLead) + windows.menuHint;
        break;
    case PopupGroup::Information:
        // No wait happens here although the footer asks for a key: that is left to the caller.
        window.kind = WindowKind::ShowOnly;
        footer = AnyKeyFooter;
        break;
    }
    return runWindow(console, window, entry->lines, entry->title, footer, firstItem);
}

PopupOutcome runWindow(Console& console, const PopupWindow& w,
                       std::span<const std::string_view> lines, std::string_view title,
                       std::string_view footer, int firstItem) {
    TextScreen& screen = console.screen();
    // Read before the drawing moves the cursor; put back at the end.
    const int cursorRow = screen.cursorRow();
    const int cursorColumn = screen.cursorColumn();

    const auto page = pushPage(console);

    const int n = static_cast<int>(lines.size());
    std::size_t longest = std::max(title.size(), footer.size());
    for (std::string_view line : lines) longest = std::max(longest, line.size());
    const int width = static_cast<int>(longest);
    const int bottom = w.top + n + 1;
    // Left 5 and width 10 give right 18: 14 columns, for the text, a blank on each side and two
    // borders.
    const int right = w.left + width + 3;
    const BorderChars b = bordersOf(w.frame);
    const std::string rule(static_cast<std::size_t>(width) + 2, b.horizontal);

    placeHidden(screen, w.top, w.left);
    writeIn(screen, w.frameFg, w.frameBg, std::string(1, b.topLeft) + rule + b.topRight);

    for (int k = 1; k <= n; ++k) {
        const std::string_view line = lines[static_cast<std::size_t>(k - 1)];
        placeHidden(screen, w.top + k, w.left);
        writeIn(screen, w.frameFg, w.frameBg, std::string(1, b.vertical));
        if (w.kind == WindowKind::SelectItem) {
            paintItemPlain(screen, w, w.top + k, line, width);
        } else {
            // Centres the line; an odd blank goes to the right. Width 10 and 7 characters give d 3
            // and e 1: two blanks before, three after, 12 cells in all.
            const int d = width - static_cast<int>(line.size());
            const int e = d / 2;
            std::string inside(static_cast<std::size_t>(e) + 1, ' ');
            inside += line;
            inside.append(static_cast<std::size_t>(d - e) + 1, ' ');
            writeIn(screen, w.textFg, w.textBg, inside);
        }
        writeIn(screen, w.frameFg, w.frameBg, std::string(1, b.vertical));
    }

    placeHidden(screen, bottom, w.left);
    writeIn(screen, w.frameFg, w.frameBg, std::string(1, b.bottomLeft) + rule + b.bottomRight);

    if (!title.empty()) {
        // Written over the finished border. With left 5, right 18 and 4 characters it starts at
        // column 10, leaving five cells on each side.
        placeHidden(screen, w.top, (w.left + right - static_cast<int>(title.size()) + 1) / 2);
        writeIn(screen, w.titleFg, w.titleBg, title);
    }
    if (!footer.empty()) {
        placeHidden(screen, bottom, (w.left + right - static_cast<int>(footer.size()) + 1) / 2);
        writeIn(screen, w.footerFg, w.footerBg, footer);
    }

    // Everything so far went to a page not yet shown. It must be shown before the switch, where
    // the user is waited for.
    screen.setPages(page.covered + 1, page.covered + 1);

    PopupOutcome outcome = 0;
    switch (w.kind) {
    case WindowKind::ShowOnly: break;
    case WindowKind::WaitForKey: {
        // A poll may come back without a key, so it is repeated until one is there.
        KeyCode key = Key::None;
        while (key == Key::None) key = console.pollKey();
        outcome = key;
        break;
    }
    case WindowKind::SelectItem: outcome = runSelection(console, w, lines, width, firstItem); break;
    }

    // The cursor returns to its old place but stays hidden, even if it was visible before.
    placeHidden(screen, cursorRow, cursorColumn);
    return outcome;
}

}  // namespace tavorin
