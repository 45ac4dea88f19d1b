#pragma once
// What the list screen tests share: a printer file that a replay writes to,
// and a few script pieces.

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "support/read_file.h"

namespace tavorin::testing {

// A fresh file that stands in for the printer; removed with the object.
class PrinterFile {
public:
    PrinterFile() {
        char name[] = "/tmp/tavorin-printer-XXXXXX";
        const int fd = mkstemp(name);
        if (fd >= 0) close(fd);
        path_ = name;
    }
    ~PrinterFile() { std::remove(path_.c_str()); }
    PrinterFile(const PrinterFile&) = delete;
    PrinterFile& operator=(const PrinterFile&) = delete;

    const std::string& path() const { return path_; }
    std::string bytes() const { return tavorin::testing::readFile(path_); }

private:
    std::string path_;
};

// A field of the screens' prompts cleared and typed afresh.
inline std::string typed(std::string_view text) {
    std::string keys = "{Ctrl+Y}";
    keys.append(text).append("{Enter}");
    return keys;
}

inline std::string blanks(std::size_t n) { return std::string(n, ' '); }

}  // namespace tavorin::testing
