/*
 * Stores log records in order of arrival without passing them on, and builds the mp3 message and
 * name arrays that the drop tests use.
 */
#include "DropFixtures.h"

void CapturedLog::DoLogRecord(wxLogLevel level, const wxString& text, const wxLogRecordInfo&)
{
    entries.push_back({level, text});
}

wxString Mp3Message(const wxString& path)
{
    return wxString::FromUTF8("Le BPM n'est pas encore implémenté pour les fichiers MP3.\n\n") +
           path;
}

wxArrayString Names(std::initializer_list<wxString> names)
{
    wxArrayString array;
    for (const wxString& name : names)
        array.Add(name);
    return array;
}
