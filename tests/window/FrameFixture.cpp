/*
 * Drives a real window with simulated input while its time comes from the global fake clock. A
 * helper moves that clock first, sends the mouse or key event next, and then runs the event loop
 * so that the window can react. Waiting is measured in real time, because the fake clock moves
 * only when it is read or set.
 */
#include "FrameFixture.h"

#include <wx/app.h>
#include <wx/utils.h>

#include <chrono>

std::int64_t g_fakeNowMs = 0;
std::int64_t g_fakeClockStepMs = 0;
int g_fakeClockReads = 0;

std::int64_t FakeNowMs()
{
    ++g_fakeClockReads;
    // The step applies after the reading: from 1000 with a step of 3, two calls return 1000 and
    // 1003.
    const std::int64_t now = g_fakeNowMs;
    g_fakeNowMs += g_fakeClockStepMs;
    return now;
}

void SettleEvents(int rounds)
{
    for (int i = 0; i < rounds; ++i)
    {
        wxTheApp->ProcessPendingEvents();
        wxYield();
        wxMilliSleep(10);
    }
}

bool SettleUntil(const std::function<bool()>& done)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // The condition is tested before the deadline, so one that already holds returns true without
    // running any events.
    while (!done())
    {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        SettleEvents(1);
    }
    return true;
}

void FrameFixture::SetUp()
{
    // g_fakeClockReads is not reset here, so tests compare it with a value saved just before the
    // press.
    g_fakeNowMs = 1'000'000;
    g_fakeClockStepMs = 0;
    m_frame = new TempoFrame(nullptr, FakeNowMs);
    m_frame->Show();
    SettleEvents();
}

void FrameFixture::TearDown()
{
    if (m_frame != nullptr)
        wxTEST_DIALOG(delete m_frame, wxExpectDismissableModal<wxGenericAboutDialog>(wxID_OK));
    m_frame = nullptr;
    SettleEvents(2);
}

void FrameFixture::ClickTap(std::int64_t afterMs)
{
    // Taken before the click, because ClickOn settles events itself and the tap may already be
    // recorded when it returns.
    const auto before = TapState();
    g_fakeNowMs += afterMs;
    ClickOn(TapButton());
    SettleUntilTapped(before);
}

std::tuple<std::int64_t, int, int> FrameFixture::TapState() const
{
    const TapRecorder& tempo = m_frame->Tempo();
    return {tempo.LastTapMs(), tempo.SampleCount(), tempo.TapGuard()};
}

void FrameFixture::SettleUntilTapped(const std::tuple<std::int64_t, int, int>& before)
{
    SettleUntil([&] { return TapState() != before; });
}

void FrameFixture::StartMeasuring()
{
    // Four taps use up the count-in and the fifth is the reference, so no sample exists yet; a tap
    // 500 ms later gives the first, 60000 / 500 = 120 bpm.
    for (int tap = 0; tap < 5; ++tap)
        ClickTap(500);
    ASSERT_EQ(m_frame->Tempo().TapGuard(), 0);
    ASSERT_NE(m_frame->Tempo().LastTapMs(), 0);
}

void FrameFixture::ClickOn(wxWindow* control)
{
    const wxRect onScreen = control->GetScreenRect();
    m_input.MouseMove(onScreen.GetLeft() + onScreen.GetWidth() / 2,
                      onScreen.GetTop() + onScreen.GetHeight() / 2);
    // The pointer's move has to reach the window before the button goes down.
    SettleEvents(1);
    m_input.MouseClick();
    SettleEvents(3);
}

void FrameFixture::PressKey(int keyCode)
{
    m_input.Char(keyCode);
    SettleEvents(3);
}

void FrameFixture::ExpectRoomForTheWidestValues()
{
    const int clientWidth = m_frame->GetClientSize().GetWidth();
    // Digits can differ in width in a proportional face, so each is tried in all four places, from
    // 000.0 to 999.9.
    for (char digit = '0'; digit <= '9'; ++digit)
    {
        const wxString text = wxString::Format("%c%c%c.%c bpm", digit, digit, digit, digit);
        const wxSize inReadout = TempoLabel()->GetTextExtent(text);
        EXPECT_LE(inReadout.GetWidth() + TempoLabel()->GetWindowBorderSize().GetWidth(),
                  TempoLabel()->GetSize().GetWidth())
            << "tempo readout: " << text;
        EXPECT_LE(inReadout.GetHeight(), TempoLabel()->GetSize().GetHeight());
        // Measured from the label's left edge to the window's right: a label at x = 200 with a
        // text 90 wide needs a client width of at least 290.
        const int deviationEnd =
            DeviationLabel()->GetPosition().x + DeviationLabel()->GetTextExtent(text).GetWidth();
        EXPECT_LE(deviationEnd, clientWidth) << "deviation readout: " << text;
    }
}
