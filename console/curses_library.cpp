/*
 * Loads the terminal library at run time and fills a table of pointers to its functions and
 * variables. The first call to load opens the library and binds each listed name; later calls
 * return the same table or the same failure.
 */
#include "console/curses_library.h"

#include <dlfcn.h>

namespace tavorin::curses {

namespace {

// A name the library must have; false (with the reason) when it lacks it.
template <typename T>
bool bind(void* handle, const char* name, T& slot, std::string& error) {
    slot = reinterpret_cast<T>(dlsym(handle, name));
    if (slot != nullptr) return true;
    error = std::string("The terminal library ") + TAVORIN_NCURSESW + " lacks " + name + ".";
    return false;
}

bool bindAll(void* handle, Library& lib, std::string& error) {
// Each listed name becomes one bind call, with #name giving the string to look up. The first
// missing name ends the binding and leaves its reason in error.
#define TAVORIN_CURSES_FUNCTION(name) \
    if (!bind(handle, #name, lib.name, error)) return false;
    TAVORIN_CURSES_FUNCTIONS(TAVORIN_CURSES_FUNCTION)
#undef TAVORIN_CURSES_FUNCTION
#define TAVORIN_CURSES_VARIABLE(name, type) \
    if (!bind(handle, #name, lib.name, error)) return false;
    TAVORIN_CURSES_VARIABLES(TAVORIN_CURSES_VARIABLE)
#undef TAVORIN_CURSES_VARIABLE
    return true;
}

}  // namespace

const Library* load(std::string& error) {
    static Library lib;
    static bool loaded = false;
    static std::string failure;
    // Either outcome closes this branch for good, so a failed load is not tried again.
    if (!loaded && failure.empty()) {
        // Its own names stay its own: RTLD_LOCAL, and every name bound now.
        void* handle = dlopen(TAVORIN_NCURSESW, RTLD_NOW | RTLD_LOCAL);
        if (handle == nullptr) {
            const char* why = dlerror();
            failure = std::string("The terminal library ") + TAVORIN_NCURSESW +
                      " could not be loaded" + (why != nullptr ? std::string(": ") + why : "") +
                      ".";
        } else if (bindAll(handle, lib, failure)) {
            loaded = true;
        } else {
            dlclose(handle);
        }
    }
    // A success leaves this empty, which clears any older text in the caller's string.
    error = failure;
    return loaded ? &lib : nullptr;
}

}  // namespace tavorin::curses
