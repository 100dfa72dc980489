#include "LibraryTexts.h"

#include <wx/translation.h>

void UseFrenchLibraryTexts()
{
    auto* translations = new wxTranslations;
#ifdef __WINDOWS__
    // The catalogue travels inside the program file, which so needs nothing beside it.
    translations->SetLoader(new wxResourceTranslationsLoader);
#endif
    translations->SetLanguage("fr");
    wxTranslations::Set(translations); // owned by the library from now on
    translations->AddStdCatalog();
}
