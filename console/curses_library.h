#pragma once
// ncursesw, loaded when the full screen starts rather than with the
// program: the command line never draws, and a process that does not load
// the terminal library starts sooner and smaller. Only terminal_console.cpp
// includes this; it calls curses through the table, never by name.

#include <string>

#define NCURSES_WIDECHAR 1
// Every call goes through the table, so no macro may name a curses function
// or variable behind its back.
#define NCURSES_NOMACROS 1
#include <curses.h>
#include <term.h>
// terminfo names its capabilities by macros that clash with ordinary words.
#undef bell
#undef buttons
#undef tone

namespace tavorin::curses {

// The functions the console calls, by their curses names.
#define TAVORIN_CURSES_FUNCTIONS(X)                                                     \
    X(newterm) X(endwin) X(use_env) X(use_tioctl) X(cbreak) X(noecho) X(nonl)           \
    X(intrflush) X(has_colors) X(start_color) X(init_pair) X(def_prog_mode)             \
    X(reset_prog_mode) X(curs_set) X(clearok) X(mousemask) X(mouseinterval) X(has_mouse) \
    X(resize_term) X(werase) X(wmove) X(waddnstr) X(wadd_wch) X(waddch) X(wrefresh)     \
    X(beep) X(setcchar) X(tigetstr) X(tigetflag) X(tiparm) X(tputs) X(putp)

// And the variables, each with the name it has in the library.
#define TAVORIN_CURSES_VARIABLES(X)                                                     \
    X(stdscr, WINDOW*) X(curscr, WINDOW*) X(LINES, int) X(COLS, int) X(COLORS, int)     \
    X(COLOR_PAIRS, int) X(acs_map, chtype) X(cur_term, TERMINAL*)

struct Library {
#define TAVORIN_CURSES_FUNCTION(name) decltype(&::name) name = nullptr;
    TAVORIN_CURSES_FUNCTIONS(TAVORIN_CURSES_FUNCTION)
#undef TAVORIN_CURSES_FUNCTION
#define TAVORIN_CURSES_VARIABLE(name, type) type* name = nullptr;
    TAVORIN_CURSES_VARIABLES(TAVORIN_CURSES_VARIABLE)
#undef TAVORIN_CURSES_VARIABLE
};

// The library, loaded on the first call and kept; null when it cannot be
// loaded or lacks a name, with the reason, one line, in error.
const Library* load(std::string& error);

}  // namespace tavorin::curses
