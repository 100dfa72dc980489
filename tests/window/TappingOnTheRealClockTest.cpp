// The window on the program's own clock, as a user taps it: real key presses, timed as they
// arrive, become samples.
#include "FrameFixture.h"
#include "MonotonicClock.h"

#include <wx/utils.h>

namespace
{

// The moments come from the real clock here: the point is that real key presses, as they
// arrive, make samples.
TEST(TappingOnTheRealClockTest, KeyPressesMakeSamples)
{
    TempoFrame* frame = new TempoFrame(nullptr);
    frame->Show();
    SettleEvents();
    wxUIActionSimulator input;
    for (int press = 0; press < 8; ++press)
    {
        input.Char(WXK_SPACE);
        SettleEvents(1);
        wxMilliSleep(150);
    }
    SettleEvents();
    EXPECT_EQ(frame->Tempo().SampleCount(), 3);
    EXPECT_GT(frame->Tempo().Mean(), 60.0);
    EXPECT_LT(frame->Tempo().Mean(), 600.0);
    wxTEST_DIALOG(delete frame, wxExpectDismissableModal<wxGenericAboutDialog>(wxID_OK));
}

} // namespace
