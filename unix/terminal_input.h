#pragma once
// What the terminal sends: read in bounded batches into the key decoder,
// keys waiting in a type-ahead queue as in a PC's keyboard buffer, pointer
// reports into the mouse tracker.

#include <cstddef>
#include <deque>
#include <vector>

#include "console/console.h"
#include "unix/key_decoder.h"
#include "unix/mouse_tracker.h"

namespace tavorin {

class TerminalInput {
public:
    TerminalInput(ByteEncoding encoding, KeyDecoder::Millis escDelay,
                  const std::vector<TerminalKey>& terminalKeys);

    // One batch of what the terminal sent, never waiting; false when it has
    // nothing now (or the queue no room).
    bool readBatch();
    // A lone Esc or a begun sequence given up once its delay has passed.
    void expire();
    // When the decoder gives up what waits; -1 when nothing waits.
    KeyDecoder::Millis deadline() const { return decoder_.deadline(); }

    bool hasKey() const { return !keys_.empty(); }
    KeyCode takeKey();
    // Keys and clicks that reach nothing (the terminal too small).
    void discard();
    // A key came past the queue's end since the last call: ring the bell.
    bool takeDropped();
    // End of input, or a terminal that hung up.
    bool gone() const { return gone_; }

    MouseTracker& mouse() { return mouse_; }

private:
    void takeDecoded();

    KeyDecoder decoder_;
    std::deque<KeyCode> keys_;
    MouseTracker mouse_;
    bool gone_ = false;
    bool dropped_ = false;
};

// Milliseconds on the steady clock, as the decoder counts its delays.
KeyDecoder::Millis nowMillis();
// The Esc delay: ESCDELAY in milliseconds where it is set and sane.
KeyDecoder::Millis escDelayOf(const char* text);

}  // namespace tavorin
