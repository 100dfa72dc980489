#ifndef PULSOVAR_TESTS_DROP_FIXTURES_H
#define PULSOVAR_TESTS_DROP_FIXTURES_H

#include <wx/arrstr.h>
#include <wx/log.h>

#include <initializer_list>
#include <vector>

// What the tests of dropped files share: the log that keeps every message that reaches it, in
// place of the message boxes, the message that a dropped mp3 gets, and a list of file names.
class CapturedLog : public wxLog
{
public:
    struct Entry
    {
        wxLogLevel level;
        wxString text;
    };
    std::vector<Entry> entries;

protected:
    void DoLogRecord(wxLogLevel level, const wxString& text, const wxLogRecordInfo&) override;
};

wxString Mp3Message(const wxString& path);
wxArrayString Names(std::initializer_list<wxString> names);

#endif
