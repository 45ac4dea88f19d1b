#include "screens/screens.h"

namespace tavorin {

void runMonthRelationships(RunState&, std::string) {}

}  // namespace tavorin
