#pragma once
// A memory console for tests that must never reach the end of their script:
// running out is a test failure (the default would end the process with
// status 0), and the console is fed Esc and Enter so that menus and the
// editor can still return.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "console/memory_console.h"

namespace tavorin::testing {

inline std::unique_ptr<MemoryConsole> scriptedConsole(MemoryConsole::Options options = {}) {
    auto console = std::make_unique<MemoryConsole>(std::move(options));
    console->onScriptEnd = [calls = 0](MemoryConsole& c) mutable {
        ADD_FAILURE() << "the script ran out";
        if (++calls > 50) std::abort();
        c.pushKey(Key::Esc);
        c.pushKey(Key::Enter);
    };
    return console;
}

inline MemoryConsole::Options withMouse() {
    MemoryConsole::Options options;
    options.mouse = true;
    return options;
}

// Columns first..last of a row of the visible page, as UTF-8.
inline std::string cells(const MemoryConsole& console, int row, int first, int last) {
    const std::string text = console.rowText(row);
    // rowText is UTF-8: walk code points to the wanted columns.
    std::size_t begin = 0;
    int column = 1;
    auto next = [&](std::size_t at) {
        ++at;
        while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) ++at;
        return at;
    };
    while (column < first) begin = next(begin), ++column;
    std::size_t end = begin;
    while (column <= last) end = next(end), ++column;
    return text.substr(begin, end - begin);
}

inline std::uint8_t visibleAttr(const MemoryConsole& console, int row, int column) {
    const TextScreen& s = console.screen();
    return s.page(s.visiblePage())[static_cast<std::size_t>((row - 1) * ScreenColumns + column - 1)]
        .attr;
}

}  // namespace tavorin::testing
