#pragma once
// The iCalendar library, loaded when an iCalendar answer is asked for.

#include <optional>
#include <string>

#include <libical/ical.h>

namespace tavorin::cli {

// libical, and through it ICU, is loaded only when an iCalendar answer is
// asked for: every other answer starts without the cost of loading them.
struct Ical {
#define TAVORIN_ICAL_FUNCTIONS(X)                                                            \
    X(icalcomponent_new_vcalendar) X(icalcomponent_new_vevent) X(icalcomponent_add_property) \
    X(icalcomponent_add_component) X(icalcomponent_as_ical_string_r) X(icalcomponent_free)   \
    X(icalproperty_new_version) X(icalproperty_new_prodid) X(icalproperty_new_calscale)      \
    X(icalproperty_new_method) X(icalproperty_new_uid) X(icalproperty_new_dtstamp)           \
    X(icalproperty_new_dtstart) X(icalproperty_new_dtend) X(icalproperty_new_summary)        \
    X(icalproperty_new_description) X(icalproperty_new_transp) X(icaltime_null_date)         \
    X(icaltime_from_timet_with_zone) X(icaltimezone_get_utc_timezone) X(icaltime_null_time)  \
    X(icaltimezone_get_builtin_timezone) X(icaltimezone_get_component)                       \
    X(icalcomponent_new_clone) X(icalcomponent_get_first_property) X(icalproperty_set_tzid)  \
    X(icalproperty_add_parameter) X(icalparameter_new_tzid) X(icalproperty_new_x)            \
    X(icalproperty_set_x_name) X(icalproperty_new_location)      \
    X(icalproperty_new_categories)
#define TAVORIN_ICAL_POINTER(name) decltype(&::name) name = nullptr;
    TAVORIN_ICAL_FUNCTIONS(TAVORIN_ICAL_POINTER)
#undef TAVORIN_ICAL_POINTER
};

// The library's functions, or why it cannot be loaded whole: the loader's
// own words (the file it could not open, the function it lacks), with any
// control byte shown as '?'.
struct IcalLibrary {
    std::optional<Ical> functions;
    std::string failure;
};

// The library the program uses (the soname TAVORIN_LIBICAL), loaded once.
const IcalLibrary& loadIcal();
// A library of that name, loaded afresh (kept loaded when whole).
IcalLibrary loadIcalNamed(const char* soname);

}  // namespace tavorin::cli
