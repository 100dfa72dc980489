#ifndef PULSOVAR_ACCESSIBLE_NAME_H
#define PULSOVAR_ACCESSIBLE_NAME_H

class wxString;
class wxWindow;

// Gives `control` the name that screen readers say for it, where it shows no text of its own
// (the moving-average box): through ATK on GTK, through MSAA (and UI Automation, which reads
// it) on Windows. What the control shows does not change.
void SetAccessibleName(wxWindow* control, const wxString& name);

#endif
