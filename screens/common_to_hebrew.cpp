#include "screens/screens.h"

namespace tavorin {

void runCommonToHebrew(RunState&) {}

bool acceptCommonDate(RunState&, std::string&) { return false; }

}  // namespace tavorin
