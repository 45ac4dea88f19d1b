#include "console/console.h"

#include <cstdlib>

namespace tavorin {

namespace {

int exitStatusOf(AbortCause cause) {
    switch (cause) {
        case AbortCause::Terminate: return ExitTerminate;
        case AbortCause::HangUp: return ExitHangUp;
        case AbortCause::UserAbort: break;
    }
    return ExitUserAbort;
}

}  // namespace

void Console::waitKey() {
    while (pollKey() == Key::None) {
    }
}

void Console::runAbort(AbortCause cause) {
    if (abortHandler_ != nullptr) abortHandler_(*this, cause);
    // An unarmed abort, or a handler that came back, ends the run silently.
    endProgram(exitStatusOf(cause), {});
    std::abort();   // endProgram does not come back
}

}  // namespace tavorin
