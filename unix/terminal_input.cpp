#include "unix/terminal_input.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <string_view>

namespace tavorin {

namespace {

// Type-ahead: past it a key is dropped with a beep. Reads are sized to the
// room left, so the rest waits in the terminal's own buffer.
constexpr std::size_t TypeAheadKeys = 64;
constexpr std::size_t ReadBatchBytes = 256;

}  // namespace

KeyDecoder::Millis nowMillis() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

KeyDecoder::Millis escDelayOf(const char* text) {
    if (text == nullptr || *text == '\0') return KeyDecoder::DefaultEscDelay;
    char* end = nullptr;
    const long ms = std::strtol(text, &end, 10);
    if (*end != '\0' || ms < 0 || ms > 10000) return KeyDecoder::DefaultEscDelay;
    return ms;
}

TerminalInput::TerminalInput(ByteEncoding encoding, KeyDecoder::Millis escDelay,
                             const std::vector<TerminalKey>& terminalKeys)
    : decoder_(encoding, escDelay, terminalKeys) {}

void TerminalInput::takeDecoded() {
    while (!decoder_.empty()) {
        const DecodedInput input = decoder_.next();
        if (input.isMouse) {
            mouse_.take(input.mouse);
        } else if (keys_.size() < TypeAheadKeys) {
            keys_.push_back(input.key);
        } else {
            dropped_ = true;
        }
    }
}

// The descriptor stays blocking, as the shell shares it: a read comes only
// after poll has said there is something.
bool TerminalInput::readBatch() {
    const std::size_t room = TypeAheadKeys - std::min(keys_.size(), TypeAheadKeys);
    if (room == 0) return false;
    pollfd p{STDIN_FILENO, POLLIN, 0};
    if (poll(&p, 1, 0) <= 0) return false;
    if ((p.revents & (POLLIN | POLLHUP | POLLERR)) == 0) {
        gone_ = true;
        return false;
    }
    char buffer[ReadBatchBytes];
    const ssize_t n = ::read(STDIN_FILENO, buffer, std::min(room, sizeof buffer));
    if (n > 0) {
        decoder_.feed(std::string_view(buffer, static_cast<std::size_t>(n)), nowMillis());
        takeDecoded();
        return true;
    }
    // End of input, or a terminal that hung up (EIO).
    if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) gone_ = true;
    return false;
}

void TerminalInput::expire() {
    decoder_.expire(nowMillis());
    takeDecoded();
}

KeyCode TerminalInput::takeKey() {
    if (keys_.empty()) return Key::None;
    const KeyCode key = keys_.front();
    keys_.pop_front();
    return key;
}

void TerminalInput::discard() {
    keys_.clear();
    mouse_.reset();
}

bool TerminalInput::takeDropped() {
    const bool was = dropped_;
    dropped_ = false;
    return was;
}

}  // namespace tavorin
