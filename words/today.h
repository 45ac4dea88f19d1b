#pragma once
// Today by the local clock (TZ): the one reading the full screen, the
// command line and tavorin-replay share.

#include "engine/common_date.h"

namespace tavorin {

CommonDate localToday();

}  // namespace tavorin
