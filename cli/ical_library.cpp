/*
 * Opens a shared library at run time and looks up each listed function by name, giving back either
 * the full table or the reason it failed.
 */
#include "cli/ical_library.h"

#include <dlfcn.h>

namespace tavorin::cli {

namespace {

// Calling dlerror also clears the error, so it is called once and its text copied.
std::string loaderError() {
    const char* said = dlerror();
    std::string text = said != nullptr ? said : "no reason given";
    for (char& c : text) {
        const auto code = static_cast<unsigned char>(c);
        if (code < 32 || code == 127) c = '?';
    }
    return text;
}

}  // namespace

IcalLibrary loadIcalNamed(const char* soname) {
    IcalLibrary result;
    // Drops any older error, so that a failure below reports its own.
    dlerror();
    void* library = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        result.failure = loaderError();
        return result;
    }
    Ical ical;
// After the first failure the remaining lookups are skipped, which keeps the first reason.
#define TAVORIN_ICAL_RESOLVE(name)                                                  \
    if (result.failure.empty()) {                                                   \
        ical.name = reinterpret_cast<decltype(ical.name)>(dlsym(library, #name));   \
        if (ical.name == nullptr) result.failure = loaderError();                   \
    }
    TAVORIN_ICAL_FUNCTIONS(TAVORIN_ICAL_RESOLVE)
#undef TAVORIN_ICAL_RESOLVE
    if (!result.failure.empty()) {
        dlclose(library);
        return result;
    }
    // The library stays loaded for the rest of the run, for its functions.
    result.functions = ical;
    return result;
}

// A failed load is kept as well: later calls return the same reason without trying again.
const IcalLibrary& loadIcal() {
    static const IcalLibrary loaded = loadIcalNamed(TAVORIN_LIBICAL);
    return loaded;
}

}  // namespace tavorin::cli
