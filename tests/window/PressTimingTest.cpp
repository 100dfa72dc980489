// A tap is timed when the button goes down, not when its click arrives on release.
#include "FrameFixture.h"

#include <wx/utils.h>

#include <vector>

namespace
{

using PressTimingTest = FrameFixture;

struct Press
{
    std::int64_t afterMs; // from the previous press
    std::int64_t holdMs;  // until the release
};

const std::vector<Press> kPresses = {{500, 200}, {480, 40}, {520, 150}, {510, 90}, {500, 60}};

// Each sample must come from the interval between two presses, whatever the holds.
void ExpectSamplesFollowThePresses(const TapRecorder& tempo)
{
    ASSERT_EQ(tempo.SampleCount(), static_cast<int>(kPresses.size()));
    for (size_t i = 0; i < kPresses.size(); ++i)
        EXPECT_DOUBLE_EQ(tempo.Sample(i), 60000.0 / kPresses[i].afterMs) << "sample " << i;
}

TEST_F(PressTimingTest, MouseTapsAreTimedAtThePress)
{
    StartMeasuring();
    const wxRect button = TapButton()->GetScreenRect();
    m_input.MouseMove(button.GetLeft() + button.GetWidth() / 2,
                      button.GetTop() + button.GetHeight() / 2);
    // The clock moves on while the window handles a press. These presses come quickly enough
    // to make double and triple clicks, which announce a press more than once: each must still
    // be timed at its first announcement.
    constexpr std::int64_t kHandlingMs = 3;
    g_fakeClockStepMs = kHandlingMs;
    g_fakeNowMs += kHandlingMs; // as if the reference press had been handled on it too
    std::int64_t held = 0;
    for (const Press& press : kPresses)
    {
        g_fakeNowMs += press.afterMs - held - kHandlingMs;
        const auto before = TapState();
        const int reads = g_fakeClockReads;
        m_input.MouseDown();
        // The clock moves on to the release once the press has reached the window: timed at
        // the release, the tap is timed late.
        SettleUntil([&] { return g_fakeClockReads != reads; });
        g_fakeNowMs += press.holdMs;
        held = press.holdMs;
        m_input.MouseUp();
        SettleUntilTapped(before);
    }
    ExpectSamplesFollowThePresses(m_frame->Tempo());
}

TEST_F(PressTimingTest, KeyTapsAreTimedAtThePress)
{
    StartMeasuring();
    ASSERT_EQ(wxWindow::FindFocus(), TapButton());
    std::int64_t held = 0;
    int turn = 0;
    for (const Press& press : kPresses)
    {
        const int key = (turn++ % 2 == 0) ? WXK_SPACE : WXK_RETURN;
        g_fakeNowMs += press.afterMs - held;
        const auto before = TapState();
        const int reads = g_fakeClockReads;
        m_input.KeyDown(key);
        SettleUntil([&] { return g_fakeClockReads != reads; });
        g_fakeNowMs += press.holdMs;
        held = press.holdMs;
        m_input.KeyUp(key);
        SettleUntilTapped(before);
    }
    ExpectSamplesFollowThePresses(m_frame->Tempo());
}

TEST_F(PressTimingTest, PressReleasedAwayFromTheButtonIsNoTap)
{
    StartMeasuring();
    const wxRect button = TapButton()->GetScreenRect();
    m_input.MouseMove(button.GetLeft() + button.GetWidth() / 2,
                      button.GetTop() + button.GetHeight() / 2);
    SettleEvents(1);
    g_fakeNowMs += 500;
    m_input.MouseDown();
    SettleEvents(2);
    const wxRect readout = TempoLabel()->GetScreenRect();
    m_input.MouseMove(readout.GetLeft() + 10, readout.GetTop() + readout.GetHeight() / 2);
    SettleEvents(2);
    m_input.MouseUp();
    SettleEvents(3);
    EXPECT_EQ(m_frame->Tempo().SampleCount(), 0);
    EXPECT_EQ(m_frame->Tempo().TapGuard(), 0);

    // The next real tap is measured from the reference, not from the abandoned press.
    ClickTap(500);
    ASSERT_EQ(m_frame->Tempo().SampleCount(), 1);
    EXPECT_DOUBLE_EQ(m_frame->Tempo().Sample(0), 60000.0 / 1000);
}

TEST_F(PressTimingTest, HeldKeyIsOneTap)
{
    for (int key : {WXK_SPACE, WXK_RETURN})
    {
        const int guard = m_frame->Tempo().TapGuard();
        // The key repeats its press while it is held: as a keyboard repeats it (the presses
        // sent again here, which the window system marks as repeats), and long enough for the
        // X server to repeat it many times too.
        for (int i = 0; i < 30; ++i)
        {
            if (i < 10)
                m_input.KeyDown(key);
            SettleEvents(4);
        }
        m_input.KeyUp(key);
        SettleUntil([&] { return m_frame->Tempo().TapGuard() != guard; });
        SettleEvents(4);
        EXPECT_EQ(m_frame->Tempo().TapGuard(), guard - 1) << "key " << key;
    }
}

} // namespace
