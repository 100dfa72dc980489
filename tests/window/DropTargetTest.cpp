// What a drop of files on the window says.
#include "DropFixtures.h"
#include "TempoDropTarget.h"

#include <gtest/gtest.h>

#include <wx/gdicmn.h>

namespace
{

// Makes m_log the active log target for the length of a test. TearDown must put the previous one
// back before the fixture, and m_log with it, is destroyed, or wxLog would keep a dangling
// pointer.
class DropTargetTest : public testing::Test
{
protected:
    void SetUp() override { m_previous = wxLog::SetActiveTarget(&m_log); }
    void TearDown() override { wxLog::SetActiveTarget(m_previous); }

    CapturedLog m_log;
    wxLog* m_previous = nullptr;
};

const wxString kInvalid = wxString::FromUTF8("Le fichier ne possède pas une extension valide.");

// The first name ending in ".mp3", in lower case, decides the message; with none, even in an empty
// drop, one error is logged.
TEST_F(DropTargetTest, AnswersEachDropWithExactlyOneMessage)
{
    const wxString longName = "/music/" + wxString('x', 5000) + ".mp3";
    // The percent signs and the line break must come out unchanged, which fails if the path is
    // ever used as a format string.
    const wxString hostile = wxString::FromUTF8("/tmp/100% %s%n%d %x\nsecond line/été 🎵/a.mp3");
    const wxString undecodable("/tmp/\xff\xfe-bytes.mp3", *wxConvFileName);
    const struct
    {
        wxArrayString names;
        wxLogLevel level;
        wxString text;
    } cases[] = {
        {Names({"/home/dj/song.mp3"}), wxLOG_Message, Mp3Message("/home/dj/song.mp3")},
        {Names({"/home/dj/SONG.MP3"}), wxLOG_Error, kInvalid},
        {Names({"/home/dj/song.Mp3"}), wxLOG_Error, kInvalid},
        {Names({"/a/one.wav", "/a/two.mp3", "/a/three.mp3"}), wxLOG_Message,
         Mp3Message("/a/two.mp3")},
        {Names({"/a/two.mp3", "/a/one.wav"}), wxLOG_Message, Mp3Message("/a/two.mp3")},
        {Names({"/a/one.wav", "/a/two.mp3.txt"}), wxLOG_Error, kInvalid},
        {Names({"/a/.mp3"}), wxLOG_Message, Mp3Message("/a/.mp3")},
        {Names({".mp3"}), wxLOG_Message, Mp3Message(".mp3")},
        {Names({"mp3", "/a/folder"}), wxLOG_Error, kInvalid},
        {Names({}), wxLOG_Error, kInvalid},
        {Names({longName}), wxLOG_Message, Mp3Message(longName)},
        {Names({hostile}), wxLOG_Message, Mp3Message(hostile)},
        {Names({undecodable}), wxLOG_Message, Mp3Message(undecodable)},
    };
    for (const auto& c : cases)
    {
        // An empty list has no names[0] to show, and the cut keeps the 5000-character name out of
        // the trace.
        SCOPED_TRACE(c.names.empty() ? wxString("(nothing)") : c.names[0].Left(60));
        m_log.entries.clear();
        TempoDropTarget target;
        // True is expected for refused files too; only the log tells the outcomes apart.
        EXPECT_TRUE(target.OnDropFiles(10, 20, c.names));
        ASSERT_EQ(m_log.entries.size(), 1u);
        EXPECT_EQ(m_log.entries[0].level, c.level);
        EXPECT_EQ(m_log.entries[0].text, c.text);
    }
}

TEST_F(DropTargetTest, WhereTheDropLandsMakesNoDifference)
{
    TempoDropTarget target;
    for (const wxPoint at : {wxPoint(0, 0), wxPoint(120, 40), wxPoint(-5, 9999)})
        EXPECT_TRUE(target.OnDropFiles(at.x, at.y, Names({"/a/b.mp3"})));
    // The log is not cleared between drops, so three drops on the same target leave three entries.
    ASSERT_EQ(m_log.entries.size(), 3u);
    for (const auto& entry : m_log.entries)
        EXPECT_EQ(entry.text, Mp3Message("/a/b.mp3"));
}

} // namespace
