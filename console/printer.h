#pragma once
// Printer 0 on a Unix system: the file or device TAVORIN_PRINTER names, or
// else the lp spooler's default destination.

#include <cstdint>
#include <string>
#include <string_view>

namespace tavorin {

class Printer {
public:
    Printer() = default;
    ~Printer();
    Printer(const Printer&) = delete;
    Printer& operator=(const Printer&) = delete;

    std::uint8_t status();
    bool begin();
    bool write(std::string_view bytes);
    bool end();

private:
    enum class Sink { None, Device, Spooler };
    Sink sink_ = Sink::None;
    int fd_ = -1;
    bool failed_ = false;
    std::string spooled_;
};

// Finds a program on PATH; empty when there is none.
std::string findOnPath(std::string_view program);

}  // namespace tavorin
