// Draws the main frame on the real terminal and waits for keys: a check of
// the terminal console by hand or from a script.
//
//   console-demo             shows each key's code; q ends
//   console-demo --wait N    waits up to N seconds for one key, then prints
//                            the CPU time the wait cost
//   console-demo --bytes     on the key x changes one 20-character text of
//                            the unchanged frame (the bytes that cost are
//                            counted by whoever runs the terminal); q ends

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "console/screen_layout.h"
#include "unix/terminal_console.h"

using namespace tavorin;

namespace {

void onAbort(Console& console, AbortCause cause) {
    console.screen().lineEnd();
    console.screen().write("TAVORIN aborted by user!");
    console.screen().lineEnd();
    console.bell();
    // A cause that is neither UserAbort nor HangUp ends with ExitTerminate, so a new AbortCause
    // that wants its own status needs an arm here.
    const int status = cause == AbortCause::UserAbort   ? ExitUserAbort
                       : cause == AbortCause::HangUp    ? ExitHangUp
                                                        : ExitTerminate;
    console.endProgram(status, {"TAVORIN aborted by user!"});
}

// Adds user and system time, so what the kernel spends on the process's behalf counts too. The
// figure runs from the start of the process, so a caller takes the difference of two readings.
double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

std::string keyText(KeyCode key) {
    char text[64];
    // The code is shown whole and split into its high and low parts: q, which is 113, gives "0 x
    // 256 + 113".
    std::snprintf(text, sizeof text, "Key %5u (%u x 256 + %u)", key, key >> 8, key & 0xFF);
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    TerminalStart started = TerminalConsole::start();
    if (!started.console) {
        std::printf("Program aborted due to screen error...\n");
        std::printf("TAVORIN requires an IBM CGA, EGA, or VGA compatible video card!\n");
        std::printf("%s\n", started.error.c_str());
        return ExitScreenError;
    }
    // Only a reference: started holds the console and must outlive its use below.
    TerminalConsole& console = *started.console;
    console.armAbort(onAbort);
    drawMainFrame(console, {"Thursday, May 7, 2026", "20 Iyar 5786", "Thursday"});
    writeCentred(console, "TAVORIN", 2, 15, 1, 240);
    writeCentred(console, "Press keys; q ends.", 6, 15, 1, ' ');
    const bool mouse = console.mouseReset() == -1;

    // Without a number after it, --wait fails this test and the demo goes on to the key loop. Text
    // that atof cannot read counts as 0 seconds, and the wait then ends without a poll.
    if (argc >= 3 && std::strcmp(argv[1], "--wait") == 0) {
        const double seconds = std::atof(argv[2]);
        // Comes before the first CPU reading, so its own cost is not counted as waiting.
        console.present();
        const double cpuBefore = cpuSeconds();
        const double start = console.readClockSeconds();
        KeyCode key = Key::None;
        // The time left is worked out afresh from the start, so a poll that comes back early with
        // no key does not stretch the wait: of 10 seconds, a return after 4 leaves 6.
        for (double left = seconds; key == Key::None && left > 0;
             left = seconds - (console.readClockSeconds() - start))
            key = console.pollKeyWithin(left);
        const double cpu = cpuSeconds() - cpuBefore;
        char line[128];
        std::snprintf(line, sizeof line, "CPU while waiting %.1f s for a key: %.4f s", seconds, cpu);
        console.endProgram(ExitQuit, {line});
    }
    if (argc >= 2 && std::strcmp(argv[1], "--bytes") == 0) {
        writeCentred(console, "aaaaaaaaaaaaaaaaaaaa", 10, 14, 1, ' ');
        for (KeyCode key = Key::None; key != 'q';) {
            key = console.pollKey();
            if (key == 'x') {
                // Must be the column where writeCentred began the a's, so that the b's cover them
                // exactly: (80 - 20) / 2 = 30 on an 80-column screen. Later presses of x write the
                // same text again.
                console.screen().placeCursor(10, 30);
                console.screen().write("bbbbbbbbbbbbbbbbbbbb");
            }
        }
        console.endProgram(ExitQuit, {});
    }

    writeCentred(console, mouse ? "A mouse answers." : "No mouse.", 8, 15, 1, ' ');
    console.screen().placeCursor(22, 40);
    console.screen().showCursor(true);
    for (;;) {
        const KeyCode key = console.pollKey();
        const MouseMotion m = console.mouseMotion();
        const int buttons = console.mouseButtons();
        if (m.dx != 0 || m.dy != 0 || buttons != 0) {
            char text[64];
            std::snprintf(text, sizeof text, "Mouse %+d, %+d  buttons %d", m.dx, m.dy, buttons);
            writeCentred(console, text, 12, 15, 1, ' ');
            console.screen().placeCursor(22, 40);
            console.screen().showCursor(true);
        }
        // Tested only after the mouse has been read and shown, so movement appears even on passes
        // that bring no key.
        if (key == Key::None) continue;
        if (key == 'q' || key == 'Q') break;
        writeCentred(console, keyText(key), 10, 14, 1, ' ');
        console.screen().placeCursor(22, 40);
        console.screen().showCursor(true);
    }
    console.screen().setColours(7, 0);
    console.screen().clear();
    console.endProgram(ExitQuit, {"Console demo ended."});
}
