#ifndef PULSOVAR_READOUT_TEXT_H
#define PULSOVAR_READOUT_TEXT_H

#include <wx/stattext.h>

// A static text that shows a value (a readout, or the sign before one) and labels nothing.
// wxGTK makes every static text the label of the next window that takes the focus, and that
// includes a dialog created later over the frame: screen readers would then speak the
// deviation readout as the About box's name, and the tempo readout as the reset button's.
class ReadoutText : public wxStaticText
{
public:
    ReadoutText(wxWindow* parent, const wxString& text, long style = 0);

#ifdef __WXGTK__
protected:
    bool GTKWidgetNeedsMnemonic() const override
    {
        return false;
    }
#endif
};

#endif
