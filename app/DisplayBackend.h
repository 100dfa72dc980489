#ifndef PULSOVAR_DISPLAY_BACKEND_H
#define PULSOVAR_DISPLAY_BACKEND_H

// Under a Wayland session, asks the toolkit for the X11 backend (XWayland) when there is one:
// GTK cannot keep a native Wayland window above the others or place it, and the window must
// stay over the music software and open centred. Falls back to Wayland where there is no X
// server. A backend the user chose (GDK_BACKEND) is left as it is. Only this process is
// concerned: programs started from it (the browser of the About box's link) inherit nothing.
// Must run before the toolkit starts.
void PreferX11Backend();

#endif
