/*
 * Answers by exact name comparison, with one body for Windows and one for other systems.
 */
#include "UserLocale.h"

#ifdef _WIN32
#include <windows.h>

#include <cwchar>
#include <string>

bool UserLocaleIs(const char* wanted)
{
    wchar_t name[LOCALE_NAME_MAX_LENGTH];
    if (GetUserDefaultLocaleName(name, LOCALE_NAME_MAX_LENGTH) == 0)
        return false;
    const std::string asked(wanted);
    // Widening char by char is enough for ASCII names such as fr-FR.
    return std::wstring(name) == std::wstring(asked.begin(), asked.end());
}
#else
#include <clocale>
#include <cstdlib>
#include <cstring>

bool UserLocaleIs(const char* wanted)
{
    // Created only to learn whether the locale is installed; nothing switches to it.
    locale_t installed = newlocale(LC_NUMERIC_MASK, wanted, nullptr);
    if (installed == (locale_t)0)
        return false;
    freelocale(installed);
    const char* all = std::getenv("LC_ALL");
    return all != nullptr && std::strcmp(all, wanted) == 0;
}
#endif
