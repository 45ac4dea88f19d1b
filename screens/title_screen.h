#pragma once
// The picture shown at start-up: the framed plaque with the program's name
// and version, drawn cell by cell.

#include <string>

#include "console/console.h"

namespace tavorin {

inline constexpr double VersionNumber = 1.08;

// The number as the title screen shows it: "1.08".
std::string versionText();

// The framed title picture, every cell of it, on the drawing page.
void showTitleScreen(Console& console);

}  // namespace tavorin
