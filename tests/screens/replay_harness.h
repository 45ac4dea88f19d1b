#pragma once
// Runs tavorin-replay with a key script and reads back its screen dumps.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tavorin::testing {

// One dump: 25 rows of 80 cells (UTF-8 glyphs), and with --attrs their
// colour attributes.
struct ScreenDump {
    std::vector<std::u32string> rows;
    std::vector<std::vector<std::uint8_t>> attrs;

    // Row r (1-25) as UTF-8, or the columns c to c + n - 1 of it.
    std::string row(int r) const;
    std::string text(int r, int c, int n) const;
    std::uint8_t attr(int r, int c) const;
    // The row that holds the text first, or 0.
    int find(std::string_view text) const;
    // The column at which the text starts in row r, or 0.
    int column(int r, std::string_view text) const;
};

struct ReplayResult {
    int status = -1;
    std::vector<ScreenDump> dumps;   // the {Snap}s, then the final one
    std::string output;              // everything on standard output
    std::string errors;              // standard error
    const ScreenDump& last() const { return dumps.back(); }
};

// Options in tavorin-replay's own form ("--today", "01-01-2000", ...). The
// default today is 01-01-2000 unless the options give one.
ReplayResult runReplay(std::string_view keys, std::vector<std::string> options = {});

// The script that ends the title pause and lands in the main menu.
inline constexpr std::string_view PastTitle = "{Wait:11}";

std::string toUtf8(const std::u32string& text);

}  // namespace tavorin::testing
