#pragma once
// What a terminal is, worked out once from its terminfo entry and the
// environment: a plain value, read by the output, the input and the tty
// session. No I/O here; the entry is read before.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "unix/key_decoder.h"
#include "unix/rendition.h"
#include "unix/screen_writer.h"
#include "unix/terminfo.h"

namespace tavorin {

struct TerminalEnvironment {
    const char* type = nullptr;   // TERM
    bool utf8 = true;             // the locale's characters
    bool noColour = false;        // NO_COLOR set and not empty
};

struct TerminalProfile {
    Terminfo info;
    bool utf8 = true;
    DisplayCaps caps;
    bool directColour = false;    // colours taken as RGB values (terminfo's RGB)
    bool coloursFirst = false;    // its colour strings end attributes too
    bool hasMouse = false;
    std::string mouseOn;
    std::string mouseOff;
    std::optional<std::string> cursorStyle;   // Ss
    std::string cursorStyleEnd;               // the terminal's own shape back
    std::array<char, 128> lineDrawing{};      // acsc: letter -> the terminal's character
    std::vector<TerminalKey> keys;            // kcuu1, kf1 ...

    bool has(TermString name) const { return info.string(name) != nullptr; }
    // A control string as the terminal is sent it, empty where it has none.
    std::string control(TermString name) const;
};

struct ProfileStart {
    std::optional<TerminalProfile> profile;   // none when the terminal is unusable
    std::string error;                        // then: which reason, one line
};

// The profile of a terminal from its entry (none where none was found):
// refused for a type too vague to draw on, paper, one that cannot place the
// cursor, or one whose control strings expand past any sound length.
ProfileStart makeProfile(std::optional<Terminfo> entry, const TerminalEnvironment& environment);

// A name from outside as an error line may show it: printable ASCII only,
// and not too long.
std::string shownName(const char* name);

// A parameterised control string, with the terminal's static variables.
std::string controlWith(const TerminalProfile& profile, ControlStatics& statics, TermString name,
                        int a, int b = 0);
// All attributes off and, where colours were used, the terminal's own back.
std::string plainBytes(const TerminalProfile& profile);
// Into the program's screen, and out of it (to the last row where it is
// known, -1 where not; a terminal without a full-screen mode is cleared).
std::string enterBytes(const TerminalProfile& profile);
std::string leaveBytes(const TerminalProfile& profile, ControlStatics& statics, int lastRow);
// The writer's control strings; the profile and the statics outlive it.
TerminalCodes writerCodes(const TerminalProfile& profile, ControlStatics& statics);

}  // namespace tavorin
