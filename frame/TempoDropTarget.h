#ifndef PULSOVAR_TEMPO_DROP_TARGET_H
#define PULSOVAR_TEMPO_DROP_TARGET_H

#include <wx/dnd.h>

// Answers files dropped on the main window. Only the names are looked at: no file is opened.
class TempoDropTarget : public wxFileDropTarget
{
public:
    bool OnDropFiles(wxCoord x, wxCoord y, const wxArrayString& filenames) override;
};

#endif
