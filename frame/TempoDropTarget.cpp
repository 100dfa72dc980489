#include "TempoDropTarget.h"

#include <wx/log.h>

bool TempoDropTarget::OnDropFiles(wxCoord, wxCoord, const wxArrayString& filenames)
{
    wxString mp3;
    for (const wxString& name : filenames)
    {
        if (name.EndsWith(".mp3"))
        {
            mp3 = name;
            break;
        }
    }

    if (mp3.empty())
    {
        wxLogError("%s", wxString::FromUTF8("Le fichier ne possède pas une extension valide."));
    }
    else
    {
        // The path is data, not a format: a percent sign in it must show as it is.
        wxLogMessage("%s", wxString::FromUTF8(
                               "Le BPM n'est pas encore implémenté pour les fichiers MP3.\n\n") +
                               mp3);
    }
    return true;
}
