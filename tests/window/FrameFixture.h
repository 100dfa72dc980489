#ifndef PULSOVAR_TESTS_FRAME_FIXTURE_H
#define PULSOVAR_TESTS_FRAME_FIXTURE_H

#include <wx/generic/aboutdlgg.h>
#include "TempoFrame.h"
#include "ValuePrinters.h"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/stattext.h>
#include <wx/testing.h>
#include <wx/uiaction.h>

#include <cstdint>
#include <functional>
#include <tuple>

// The clock of the window under test: milliseconds that the test sets by hand, and that move
// on by g_fakeClockStepMs after each reading, as a real clock does while the window works;
// g_fakeClockReads counts the readings, so that a test can wait until a press is timed.
extern std::int64_t g_fakeNowMs;
extern std::int64_t g_fakeClockStepMs;
extern int g_fakeClockReads;
std::int64_t FakeNowMs();

// Lets the window system and the event loop catch up with what the test did.
void SettleEvents(int rounds = 5);
// Lets them catch up until `done` holds, for 5 s of the machine's own time at most: a busy
// machine may hand on an event from the X server late. Returns whether it held.
bool SettleUntil(const std::function<bool()>& done);

// Shows a real main window running on the test's clock; closing it at the end answers the
// About box, which its destruction brings up.
class FrameFixture : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Taps with a real mouse click on the button, `afterMs` milliseconds of the test's clock
    // after the previous tap, and waits until the window has taken it.
    void ClickTap(std::int64_t afterMs);
    // What the window's recorder holds of its taps: it changes with every tap it takes.
    std::tuple<std::int64_t, int, int> TapState() const;
    // Lets the events settle until the window has taken a tap since its recorder held `before`.
    void SettleUntilTapped(const std::tuple<std::int64_t, int, int>& before);
    // Swallows the count-in and sets the reference tap.
    void StartMeasuring();
    // A real mouse click in the middle of a control, through the X server.
    void ClickOn(wxWindow* control);
    // A real key press and release, through the X server, to the focused control.
    void PressKey(int keyCode);
    // Checks that both readouts have room for every value up to 999.9 bpm, written with any
    // digit, in the faces they were given.
    void ExpectRoomForTheWidestValues();

    wxStaticText* TempoLabel() const { return Child<wxStaticText>(0); }
    wxButton* ResetButton() const { return Child<wxButton>(1); }
    wxCheckBox* MovingAverageBox() const { return Child<wxCheckBox>(2); }
    wxButton* TapButton() const { return Child<wxButton>(3); }
    wxStaticText* SigmaLabel() const { return Child<wxStaticText>(4); }
    wxStaticText* DeviationLabel() const { return Child<wxStaticText>(5); }

    // The controls in creation order, which is also the keyboard order.
    template <class T> T* Child(size_t index) const
    {
        const wxWindowList& children = m_frame->GetChildren();
        return index < children.size() ? dynamic_cast<T*>(children[index]) : nullptr;
    }

    TempoFrame* m_frame = nullptr;
    wxUIActionSimulator m_input;
};

#endif
