#ifndef PULSOVAR_TESTS_USER_LOCALE_H
#define PULSOVAR_TESTS_USER_LOCALE_H

// Whether `wanted` is the user's locale, which the toolkit may take up at start-up: on Linux, a
// locale name ("fr_FR.UTF-8") installed and set in LC_ALL; on Windows, the name that Windows
// gives every program ("fr-FR").
bool UserLocaleIs(const char* wanted);

#endif
