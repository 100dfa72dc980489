#include "FaceFinder.h"

bool FaceFinder::HasFacename(wxString name)
{
    m_wantedFace = name;
    m_found = false;
    // Every face of any encoding and pitch; nothing is remembered from an earlier question.
    EnumerateFacenames(wxFONTENCODING_SYSTEM, false);
    return m_found;
}

bool FaceFinder::OnFacename(const wxString& face)
{
    if (face.Cmp(m_wantedFace) == 0)
    {
        m_found = true;
        return false; // found: stop the enumeration here
    }
    return true;
}

wxString FaceFinder::ChooseReadoutFace()
{
    for (const char* face : {"LCD Ultra", "LCD Bold", "LCD Normal", "LCD"})
    {
        if (HasFacename(face))
            return face;
    }
    return wxString();
}
