// The window takes files dropped on it: its own drop target answers them, as any drop is
// answered, with one message.
#include "FrameFixture.h"
#include "TempoDropTarget.h"

#include <wx/arrstr.h>
#include <wx/log.h>

#include <initializer_list>
#include <vector>

namespace
{

// Keeps every message that reaches the log, in place of the message boxes.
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
    void DoLogRecord(wxLogLevel level, const wxString& text, const wxLogRecordInfo&) override
    {
        entries.push_back({level, text});
    }
};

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

using WindowDropTargetTest = FrameFixture;

// The window's own drop target answers files dropped on it. (A real drop through the X server
// is the program's run's: tests/program-test.sh.)
TEST_F(WindowDropTargetTest, TheWindowTakesDroppedFiles)
{
    auto* target = dynamic_cast<TempoDropTarget*>(m_frame->GetDropTarget());
    ASSERT_NE(target, nullptr);
    CapturedLog log;
    wxLog* previous = wxLog::SetActiveTarget(&log);
    const bool taken = target->OnDropFiles(40, 30, Names({"/home/dj/song.mp3"}));
    wxLog::SetActiveTarget(previous);
    EXPECT_TRUE(taken);
    ASSERT_EQ(log.entries.size(), 1u);
    EXPECT_EQ(log.entries[0].text, Mp3Message("/home/dj/song.mp3"));
}

} // namespace
