// The window takes files dropped on it: its own drop target answers them, as any drop is
// answered, with one message.
#include "FrameFixture.h"
#include "DropFixtures.h"
#include "TempoDropTarget.h"

namespace
{

using WindowDropTargetTest = FrameFixture;

// The window's own drop target answers files dropped on it. (A real drop through the X server
// is the program's run's: tests/runs/program-test.)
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
