#include "screens/screens.h"

namespace tavorin {

void runHebrewToCommon(RunState&) {}

}  // namespace tavorin
