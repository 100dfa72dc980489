#ifndef PULSOVAR_ABOUT_BOX_H
#define PULSOVAR_ABOUT_BOX_H

#include <wx/aboutdlg.h>

class wxWindow;

// What the About box says of the program.
wxAboutDialogInfo ProgramAboutInfo();

// Shows the About box over `parent` and returns once the user has dismissed it. wxAboutBox
// would show it modeless on GTK and macOS and return at once, letting the program end under
// it, so the library's generic About dialog is shown modally instead.
void ShowAboutBoxModal(wxWindow* parent);

#endif
