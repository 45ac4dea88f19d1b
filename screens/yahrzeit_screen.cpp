#include "screens/screens.h"

namespace tavorin {

void runYahrzeit(RunState&) {}

}  // namespace tavorin
