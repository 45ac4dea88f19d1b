#pragma once
// The picture shown at start-up: the framed plaque with the program's name
// and version, drawn cell by cell.

#include "console/console.h"

namespace tavorin {

// The framed title picture, every cell of it, on the drawing page.
void showTitleScreen(Console& console);

}  // namespace tavorin
