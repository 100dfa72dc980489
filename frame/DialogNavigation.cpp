#include "DialogNavigation.h"

#include <wx/toplevel.h>

#ifdef __WXMSW__
#include <wx/msw/wrapwin.h>

void EnableDialogNavigation(wxTopLevelWindow* window)
{
    // A window with WS_EX_CONTROLPARENT is one whose keys wxMSW passes through Windows' dialog
    // navigation (IsDialogMessage), as a dialog's or a panel's.
    const HWND handle = static_cast<HWND>(window->GetHWND());
    SetWindowLongPtr(handle, GWL_EXSTYLE,
                     GetWindowLongPtr(handle, GWL_EXSTYLE) | WS_EX_CONTROLPARENT);
}
#else
void EnableDialogNavigation(wxTopLevelWindow*) {}
#endif
