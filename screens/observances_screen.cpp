#include "screens/screens.h"

namespace tavorin {

void runObservancesScreen(RunState&) {}

}  // namespace tavorin
