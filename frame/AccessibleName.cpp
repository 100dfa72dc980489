#include "AccessibleName.h"

#include <wx/window.h>

#if defined(__WXGTK__)
#include <gtk/gtk.h>

void SetAccessibleName(wxWindow* control, const wxString& name)
{
    atk_object_set_name(gtk_widget_get_accessible(control->GetHandle()), name.utf8_str());
}

#elif defined(__WXMSW__) && wxUSE_ACCESSIBILITY
#include <wx/access.h>

namespace
{
// Answers the name of the control itself; everything else (role, state, the name of parts)
// is left to the system's standard object for the control.
class NamedAccessible : public wxAccessible
{
public:
    NamedAccessible(wxWindow* control, const wxString& name) : wxAccessible(control), m_name(name)
    {
    }

    wxAccStatus GetName(int childId, wxString* name) override
    {
        if (childId != wxACC_SELF)
            return wxACC_NOT_IMPLEMENTED;
        *name = m_name;
        return wxACC_OK;
    }

private:
    wxString m_name;
};
} // namespace

void SetAccessibleName(wxWindow* control, const wxString& name)
{
    control->SetAccessible(new NamedAccessible(control, name)); // the control owns it
}

#else
void SetAccessibleName(wxWindow*, const wxString&) {}
#endif
