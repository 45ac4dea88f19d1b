#pragma once
// Printer 0 on a Unix system: the file or device TAVORIN_PRINTER names, or
// else the lp spooler's default destination. A list is kept until its end
// and goes out then, in one piece; end tells whether it all went.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace tavorin {

// Asked again and again while the printer waits for a slow device or the
// spooler; true gives up the wait at once (the spooler is killed, not
// waited for) and the call that waited fails.
using PrinterStopCheck = std::function<bool()>;

class Printer {
public:
    Printer() = default;
    ~Printer();
    Printer(const Printer&) = delete;
    Printer& operator=(const Printer&) = delete;

    void setStopCheck(PrinterStopCheck check) { stopCheck_ = std::move(check); }

    std::uint8_t status();
    bool begin();
    bool write(std::string_view bytes);
    bool end();

private:
    enum class Sink { None, Device, Spooler };
    Sink sink_ = Sink::None;
    int fd_ = -1;
    std::string list_;   // the whole list, sent at the end in one piece
    PrinterStopCheck stopCheck_;
};

// Finds a program on PATH; empty when there is none.
std::string findOnPath(std::string_view program);

}  // namespace tavorin
