#pragma once
// The console over a script: keys, waits and mouse events queued in advance
// and taken as the program polls, a clock that moves only when told, a
// printer that is a byte buffer or a file, and dumps of the visible page.

#include <cstdio>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"

namespace tavorin {

class MemoryConsole : public Console {
public:
    struct Options {
        bool monochrome = false;
        bool mouse = false;
        std::string today = "01-01-2000";
        double clockSeconds = 43200;
        // A file standing in for a ready printer; empty with printerReady
        // false means no printer is ready.
        std::string printerFile{};
        // Without a file, a ready printer collects its bytes in printed().
        bool printerReady = false;
        // Bytes the printer takes before a write fails; -1 for no limit.
        long printerFailAfter = -1;
        // Dumps carry the attribute lines too.
        bool dumpAttributes = false;
    };

    static constexpr double TickSeconds = 1.0 / 18.2;

    MemoryConsole();
    explicit MemoryConsole(Options options);
    ~MemoryConsole() override;

    // The script, taken in order as the program polls for keys.
    void pushKey(KeyCode key);
    // Each byte typed as its own key (code page 437).
    void pushText(std::string_view cp437);
    // The polls see no key while this much virtual time passes; a poll
    // that may wait takes all of it, or up to its limit, at once.
    void pushWait(double seconds);
    void pushMotion(int dx, int dy);
    // A left press, latched until mouseButtons has reported it once.
    void pushClick();
    // A dump, taken when the program next asks for a key after the events
    // before it are used.
    void pushSnap();
    // The abort key.
    void pushAbort();
    bool scriptEmpty() const { return script_.empty(); }

    // Runs when the program polls with the script used up; by default the
    // program ends with status 0. It may push more events.
    std::function<void(MemoryConsole&)> onScriptEnd;
    // Receives each dump: at a snap and once at the end of the program.
    std::function<void(const std::string&)> onSnap;
    // Receives the message lines of endProgram; by default they go to stdout.
    std::function<void(const std::string&)> onMessage;
    // Runs at every poll, before the script is looked at: a checker sees the
    // screen as the program leaves it each time it waits for a key.
    std::function<void(MemoryConsole&)> onPoll;
    // Keys the program has taken from the script so far.
    long keysTaken() const { return keysTaken_; }

    void advanceClock(double seconds);

    // "-- screen --", the visible page as 25 lines of 80 UTF-8 characters,
    // and with attributes 25 lines of 80 two-digit hex attributes.
    std::string dump(bool withAttributes) const;
    // One row of the visible page as UTF-8 (row from 1).
    std::string rowText(int row) const;

    int tones() const { return tones_; }
    int bells() const { return bells_; }
    // What a ready printer without a file has taken so far.
    const std::string& printed() const { return printed_; }
    void setPrinterReady(bool ready) { options_.printerReady = ready; }

    KeyCode pollKeyWithin(double seconds) override;
    int mouseReset() override;
    int mouseButtons() override;
    void mouseForgetClicks() override;
    MouseMotion mouseMotion() override;
    std::uint8_t printerStatus() override;
    bool printerBegin() override;
    bool printerWrite(std::string_view bytes) override;
    bool printerEnd() override;
    std::string readSystemDate() override;
    double readClockSeconds() override;
    void bell() override;
    void tone() override;
    [[noreturn]] void endProgram(int status,
                                 const std::vector<std::string>& messageLines) override;

private:
    enum class EventKind { Key, Wait, Motion, Click, Snap, Abort };
    struct Event {
        EventKind kind;
        KeyCode key = 0;
        double seconds = 0;
        int dx = 0;
        int dy = 0;
    };

    bool printerWanted() const;

    Options options_;
    std::deque<Event> script_;
    double clock_;
    MouseMotion motion_{};
    bool leftLatched_ = false;
    bool settled_ = false;   // a dump or the script's end has had its quiet poll
    long keysTaken_ = 0;
    int tones_ = 0;
    int bells_ = 0;
    std::string printed_;
    long printerTaken_ = 0;
    std::FILE* printerFile_ = nullptr;
};

}  // namespace tavorin
