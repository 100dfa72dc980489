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

// The clock of the window under test: milliseconds that the test sets by hand, and that move
// on by g_fakeClockStepMs after each reading, as a real clock does while the window works.
extern std::int64_t g_fakeNowMs;
extern std::int64_t g_fakeClockStepMs;
std::int64_t FakeNowMs();

// Lets the window system and the event loop catch up with what the test did.
void SettleEvents(int rounds = 5);

// Shows a real main window running on the test's clock; closing it at the end answers the
// About box, which its destruction brings up.
class FrameFixture : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Taps with a real mouse click on the button, `afterMs` milliseconds of the test's clock
    // after the previous tap.
    void ClickTap(std::int64_t afterMs);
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
