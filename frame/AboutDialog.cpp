#include "AboutDialog.h"

wxAboutDialogInfo AboutDialog::ProgramInfo()
{
    wxAboutDialogInfo info;
    info.SetName("Pulsovar in the mix");
    info.SetVersion("v0.1");
    info.SetCopyright(wxString::FromUTF8("© 2026 les auteurs de Pulsovar"));
    info.SetWebSite("http://pulsovar.example.org/?page=pulsovar");
    return info;
}

void AboutDialog::ShowModalFor(wxWindow* parent)
{
    AboutDialog dialog(parent);
    dialog.ShowModal();
}

AboutDialog::AboutDialog(wxWindow* parent) : wxGenericAboutDialog(ProgramInfo(), parent)
{
    // Where the library builds this dialog for modeless use, its own OK and close handlers
    // destroy it, which a modal dialog living on the stack must not do. Handlers bound later
    // run first, so these end the modal loop instead and stop the event there.
    Bind(wxEVT_BUTTON, &AboutDialog::OnDismiss, this, wxID_OK);
    Bind(wxEVT_CLOSE_WINDOW, &AboutDialog::OnClose, this);
}

void AboutDialog::OnDismiss(wxCommandEvent&)
{
    EndModal(wxID_OK);
}

void AboutDialog::OnClose(wxCloseEvent&)
{
    EndModal(wxID_CANCEL);
}
