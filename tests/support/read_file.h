#pragma once
// A whole file's bytes, empty where it cannot be read.

#include <fstream>
#include <sstream>
#include <string>

namespace tavorin::testing {

inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

}  // namespace tavorin::testing
