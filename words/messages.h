#pragma once
// The program's messages: the words of its error boxes, which the screens
// show in a framed box and the command line on one line of standard error.

#include <array>
#include <span>
#include <string>
#include <string_view>

namespace tavorin {

enum class Message { InvalidYear, InvalidDate, HebrewYear, InvalidHebrewDate, PrinterNotReady };

// The lines as the box shows them, blank lines included.
using MessageLines = std::array<std::string_view, 5>;
inline constexpr MessageLines InvalidYearLines{"", "Invalid Year!", "", "Out of Range", ""};
inline constexpr MessageLines InvalidDateLines{"", "That is an invalid date", "or year is out of",
                                               "range of the program!", ""};
inline constexpr MessageLines HebrewYearLines{"", "Invalid Year!", "Program range is",
                                              "5660 to 5960", ""};
inline constexpr MessageLines InvalidHebrewDateLines{"That is an invalid date!", "",
                                                     "Check month number", "or", "day number"};
inline constexpr MessageLines PrinterNotReadyLines{"", "", "Printer is not ready!", "", ""};

constexpr const MessageLines& messageLines(Message message) {
    switch (message) {
        case Message::InvalidYear: return InvalidYearLines;
        case Message::InvalidDate: return InvalidDateLines;
        case Message::HebrewYear: return HebrewYearLines;
        case Message::InvalidHebrewDate: return InvalidHebrewDateLines;
        case Message::PrinterNotReady: break;
    }
    return PrinterNotReadyLines;
}

// The message on one line: its non-empty lines joined by blanks.
std::string messageText(Message message);

}  // namespace tavorin
