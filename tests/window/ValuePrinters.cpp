/*
 * Turns colours, sizes and windows into words for test failures; the header's pointer template
 * hands controls to PrintWindow.
 */
#include "ValuePrinters.h"

#include <wx/tooltip.h>

void PrintTo(const wxColour& colour, std::ostream* out)
{
    // An invalid colour has no components to read, so it must be answered first.
    if (!colour.IsOk())
    {
        *out << "no colour of its own (wxNullColour)";
        return;
    }
    *out << "RGB(" << int(colour.Red()) << ", " << int(colour.Green()) << ", " << int(colour.Blue())
         << ")";
    // Without this, two colours differing only in alpha would print alike.
    if (colour.Alpha() != wxALPHA_OPAQUE)
        *out << " with alpha " << int(colour.Alpha());
}

void PrintTo(const wxSize& size, std::ostream* out)
{
    *out << size.GetWidth() << " x " << size.GetHeight() << " pixels";
}

void PrintWindow(const wxWindow* window, std::ostream* out)
{
    if (window == nullptr)
    {
        *out << "no window";
        return;
    }
    *out << wxString(window->GetClassInfo()->GetClassName()).utf8_string();
    // The first text found wins, so a box with an empty label is still known by its tooltip.
    if (!window->GetLabel().empty())
        *out << " \"" << window->GetLabel().utf8_string() << "\"";
    else if (window->GetToolTip() != nullptr)
        *out << " (tooltip \"" << window->GetToolTip()->GetTip().utf8_string() << "\")";
    else if (window->IsTopLevel())
        *out << " (untitled)";
}
