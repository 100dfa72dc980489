#ifndef PULSOVAR_FACE_FINDER_H
#define PULSOVAR_FACE_FINDER_H

#include <wx/fontenum.h>
#include <wx/string.h>

// Tells whether a font face of exactly a given name is installed, by watching the system's
// face names go by and stopping at the first exact match.
class FaceFinder : public wxFontEnumerator
{
public:
    bool HasFacename(wxString name);
    bool OnFacename(const wxString& face) override;

    // The first installed LCD-style face for the tempo readout, or an empty name if none is.
    wxString ChooseReadoutFace();

private:
    wxString m_wantedFace;
    bool m_found = false;
};

#endif
