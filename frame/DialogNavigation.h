#ifndef PULSOVAR_DIALOG_NAVIGATION_H
#define PULSOVAR_DIALOG_NAVIGATION_H

class wxTopLevelWindow;

// Gives the controls that sit on `window` itself the keyboard of a dialog: Tab and Shift+Tab
// between them, Enter for the default button. GTK does it for any window; wxMSW only for
// controls on a panel, unless the window says it holds controls, as this does.
void EnableDialogNavigation(wxTopLevelWindow* window);

#endif
