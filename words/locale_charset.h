#pragma once
// Whether the terminal's characters are UTF-8, from the locale's name where
// the name says it: loading a locale costs a full-screen session a sixth of
// its memory, and the program draws its own characters. Only a name without
// a character set ("en_US") needs the system's locale files to tell.

#include <string_view>

namespace tavorin {

enum class LocaleCharset { Utf8, Other, AskTheSystem };

// The character set a locale name gives (LC_ALL, LC_CTYPE or LANG):
// "C.UTF-8", "de_DE.utf8" are UTF-8; "C", "POSIX", "en_US.ISO-8859-1" are
// not; "en_US", "ja_JP" and paths only the system's files can tell.
LocaleCharset charsetOfLocaleName(std::string_view name);

// The name that counts for character types: the first set and non-empty of
// LC_ALL, LC_CTYPE and LANG, else "C".
std::string_view characterLocaleName(const char* all, const char* ctype, const char* lang);

// The same of this process's LC_ALL, LC_CTYPE and LANG.
std::string_view environmentLocaleName();
// Whether that locale's characters are UTF-8: from its name, or for a name
// without a character set from the system's files (which sets LC_CTYPE
// from the environment).
bool environmentLocaleIsUtf8();

}  // namespace tavorin
