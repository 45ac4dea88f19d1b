#pragma once
// The key script of tavorin-replay: characters typed as themselves, named
// keys in braces, waits, mouse events and snapshots.

#include <optional>
#include <string>
#include <string_view>

#include "console/memory_console.h"

namespace tavorin {

// Queues the script's events on the console. Line ends in the script are
// layout, not keys ({Enter} is the key). Returns the first token that is not
// understood, or nothing when the whole script was queued.
std::optional<std::string> queueScript(std::string_view script, MemoryConsole& console);

}  // namespace tavorin
