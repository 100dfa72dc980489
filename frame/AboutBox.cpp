#include "AboutBox.h"

#include "ProgramInfo.h"

#include <wx/generic/aboutdlgg.h>

wxAboutDialogInfo ProgramAboutInfo()
{
    wxAboutDialogInfo info;
    info.SetName("Pulsovar in the mix");
    info.SetVersion("v" PULSOVAR_VERSION);
    info.SetCopyright(wxString::FromUTF8(PULSOVAR_COPYRIGHT));
    info.SetWebSite("http://pulsovar.example.org/?page=pulsovar");
    return info;
}

void ShowAboutBoxModal(wxWindow* parent)
{
    // Built for modeless use on GTK, the dialog destroys itself when dismissed unless it is
    // modal, which it is here; it then simply ends its modal loop.
    wxGenericAboutDialog dialog(ProgramAboutInfo(), parent);
    dialog.ShowModal();
}
