/*
 * Passes its arguments to wxStaticText, with an automatic id and default geometry.
 */
#include "ReadoutText.h"

ReadoutText::ReadoutText(wxWindow* parent, const wxString& text, long style)
    : wxStaticText(parent, wxID_ANY, text, wxDefaultPosition, wxDefaultSize, style)
{
}
