#include "DisplayBackend.h"

#include <wx/defs.h> // tells which toolkit the library runs on

#ifdef __WXGTK3__
#include <gdk/gdk.h>

#include <cstdlib>
#endif

void PreferX11Backend()
{
#ifdef __WXGTK3__
    if (std::getenv("GDK_BACKEND") == nullptr)
        gdk_set_allowed_backends("x11,*");
#endif
}
