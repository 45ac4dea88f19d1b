#include "cli/ical_library.h"

#include <dlfcn.h>

namespace tavorin {

const Ical* loadIcal() {
    static const Ical* loaded = [] () -> const Ical* {
        void* library = dlopen(TAVORIN_LIBICAL, RTLD_NOW | RTLD_LOCAL);
        if (library == nullptr) return nullptr;
        static Ical ical;
        bool complete = true;
#define TAVORIN_ICAL_RESOLVE(name)                                         \
    ical.name = reinterpret_cast<decltype(ical.name)>(dlsym(library, #name)); \
    complete = complete && ical.name != nullptr;
        TAVORIN_ICAL_FUNCTIONS(TAVORIN_ICAL_RESOLVE)
#undef TAVORIN_ICAL_RESOLVE
        return complete ? &ical : nullptr;
    }();
    return loaded;
}

}  // namespace tavorin
