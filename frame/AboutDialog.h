#ifndef PULSOVAR_ABOUT_DIALOG_H
#define PULSOVAR_ABOUT_DIALOG_H

#include <wx/aboutdlg.h>
#include <wx/generic/aboutdlgg.h>

// The program's About box, always modal. wxAboutBox shows it modeless on GTK and macOS, which
// would let the program end under it, so the library's generic dialog is shown modally here.
class AboutDialog : public wxGenericAboutDialog
{
public:
    static wxAboutDialogInfo ProgramInfo();
    // Shows the box over `parent` and returns once the user has dismissed it.
    static void ShowModalFor(wxWindow* parent);

private:
    explicit AboutDialog(wxWindow* parent);
    void OnDismiss(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);
};

#endif
