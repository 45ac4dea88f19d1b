/*
 * Decides whether the environment's locale uses UTF-8, from its name if possible. Only a name that
 * leaves the question open makes environmentLocaleIsUtf8 load the locale and ask the system.
 */
#include "words/locale_charset.h"

#include <langinfo.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <string>

namespace tavorin {

LocaleCharset charsetOfLocaleName(std::string_view name) {
    if (name.empty() || name == "C" || name == "POSIX") return LocaleCharset::Other;
    if (name.find('/') != std::string_view::npos) return LocaleCharset::AskTheSystem;
    const std::size_t dot = name.find('.');
    if (dot == std::string_view::npos) return LocaleCharset::AskTheSystem;
    std::string_view codeset = name.substr(dot + 1);
    // Drops a modifier, as in "UTF-8@euro"; without an "@" find gives npos and the whole codeset
    // stays.
    codeset = codeset.substr(0, codeset.find('@'));
    // "UTF-8", "utf8", "Utf_8": letters and digits only, case aside.
    std::string plain;
    for (const char c : codeset) {
        if (c >= 'A' && c <= 'Z')
            plain += static_cast<char>(c - 'A' + 'a');
        else if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
            plain += c;
    }
    return plain == "utf8" ? LocaleCharset::Utf8 : LocaleCharset::Other;
}

std::string_view characterLocaleName(const char* all, const char* ctype, const char* lang) {
    for (const char* name : {all, ctype, lang}) {
        // A variable set to an empty text counts as unset.
        if (name != nullptr && *name != '\0') return name;
    }
    return "C";
}

std::string_view environmentLocaleName() {
    // The view points into the environment, so it holds only until these variables are changed.
    return characterLocaleName(std::getenv("LC_ALL"), std::getenv("LC_CTYPE"), std::getenv("LANG"));
}

bool environmentLocaleIsUtf8() {
    const LocaleCharset charset = charsetOfLocaleName(environmentLocaleName());
    if (charset != LocaleCharset::AskTheSystem) return charset == LocaleCharset::Utf8;
    // nl_langinfo reports the locale in force, which is "C" at program start until setlocale is
    // called.
    std::setlocale(LC_CTYPE, "");
    return std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
}

}  // namespace tavorin
