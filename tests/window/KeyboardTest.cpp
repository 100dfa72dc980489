// What the keys do in the window, as a musician or a screen-reader user presses them: Space
// and Enter on each control that takes the focus, and Escape and Enter in the reset question.
// Where the two ports differ, the expectations say so.
#include "FrameFixture.h"

#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/timer.h>

#include <ostream>

namespace
{

// What a key press did to the window.
enum class Outcome
{
    Tap,        // one tap, as a click on Boum ! makes
    AskedReset, // the reset question came up
    ToggledBox, // the moving-average box changed
    Nothing,
};

void PrintTo(Outcome outcome, std::ostream* out)
{
    static const char* const names[] = {"one tap", "the reset question", "the box toggled",
                                        "nothing"};
    *out << names[static_cast<int>(outcome)];
}

// Counts the reset questions asked while it lives, and answers each as dismissed without
// showing it.
class QuestionCounter : public wxModalDialogHook
{
public:
    QuestionCounter() { Register(); }
    ~QuestionCounter() override { Unregister(); }

    int asked = 0;

protected:
    int Enter(wxDialog* dialog) override
    {
        if (dynamic_cast<wxMessageDialog*>(dialog) == nullptr)
            return wxID_NONE;
        ++asked;
        return wxID_CANCEL;
    }
    void Exit(wxDialog*) override {}
};

using KeyboardTest = FrameFixture;

// Space presses the control that has the focus; Enter presses the button that has it, else
// the default button, Boum !.
TEST_F(KeyboardTest, SpaceAndEnterPressTheFocusedControl)
{
    const struct
    {
        const char* control;
        wxWindow* focus;
        int key;
        Outcome outcome;
    } cases[] = {
        {"RàZ", ResetButton(), WXK_SPACE, Outcome::AskedReset},
        {"RàZ", ResetButton(), WXK_RETURN, Outcome::AskedReset},
        {"the check box", MovingAverageBox(), WXK_SPACE, Outcome::ToggledBox},
        {"the check box", MovingAverageBox(), WXK_RETURN, Outcome::Tap},
        {"Boum !", TapButton(), WXK_SPACE, Outcome::Tap},
        {"Boum !", TapButton(), WXK_RETURN, Outcome::Tap},
    };
    for (const auto& c : cases)
    {
        const char* key = c.key == WXK_SPACE ? "Space" : "Enter";
        SCOPED_TRACE(testing::Message() << key << " on " << c.control);
        c.focus->SetFocus();
        SettleEvents(3);
        ASSERT_EQ(wxWindow::FindFocus(), c.focus);
        const int guard = m_frame->Tempo().TapGuard();
        const bool boxChecked = MovingAverageBox()->GetValue();

        QuestionCounter questions;
        g_fakeNowMs += 500;
        PressKey(c.key);

        const int taps = guard - m_frame->Tempo().TapGuard();
        Outcome outcome = Outcome::Nothing;
        if (questions.asked > 0)
            outcome = Outcome::AskedReset;
        else if (MovingAverageBox()->GetValue() != boxChecked)
            outcome = Outcome::ToggledBox;
        else if (taps > 0)
            outcome = Outcome::Tap;
        EXPECT_EQ(outcome, c.outcome);
        EXPECT_LE(taps, 1) << "one press made several taps";
        EXPECT_LE(questions.asked, 1);
        // A dismissed question leaves the focus where it was, as every other key here does.
        EXPECT_EQ(wxWindow::FindFocus(), c.focus);
    }
}

// Enter held on the check box, as a keyboard repeats it: one tap, timed at the press, as on
// Boum !.
TEST_F(KeyboardTest, EnterHeldOnTheCheckBoxIsOneTap)
{
    StartMeasuring();
    MovingAverageBox()->SetFocus();
    SettleEvents(3);
    ASSERT_EQ(wxWindow::FindFocus(), MovingAverageBox());
    g_fakeNowMs += 500;
    for (int repeat = 0; repeat < 10; ++repeat)
    {
        m_input.KeyDown(WXK_RETURN);
        SettleEvents(2);
        g_fakeNowMs += 40; // the repeats come later
    }
    SettleEvents(4);
    m_input.KeyUp(WXK_RETURN);
    SettleEvents(4);
    ASSERT_EQ(m_frame->Tempo().SampleCount(), 1);
    EXPECT_DOUBLE_EQ(m_frame->Tempo().Sample(0), 60000.0 / 500) << "not timed at the press";
}

// Presses a key in the reset question as a user does, once the question has taken the keyboard
// from the window, and tells whether that key ended it. A question that the key leaves open is
// answered Non with its mnemonic (Alt+N) a second later, so that the test goes on.
class KeyInTheQuestion : public wxModalDialogHook, public wxTimer
{
public:
    KeyInTheQuestion(wxFrame* window, int key, int modifiers)
        : m_window(window), m_key(key), m_modifiers(modifiers)
    {
        Register();
        Start(100);
    }
    ~KeyInTheQuestion() override
    {
        Stop();
        Unregister();
    }

    bool Asked() const { return m_asked; }
    // Whether the question ended before its Alt+N.
    bool EndedByTheKey() const { return m_endedAfter == 1; }

protected:
    int Enter(wxDialog*) override
    {
        m_asked = true;
        return wxID_NONE; // shown as it is
    }
    void Exit(wxDialog*) override { m_endedAfter = m_pressed; }

    void Notify() override
    {
        if (!m_asked || m_endedAfter >= 0 || m_window->IsActive())
            return; // not up yet, or over, or it has not taken the keyboard yet
        if (++m_ticks < 3)
            return; // drawn and ready for keys
        if (m_pressed == 0)
            m_input.Char(m_key, m_modifiers);
        else if (m_ticks > 12)
            m_input.Char('N', wxMOD_ALT);
        else
            return;
        ++m_pressed;
        m_ticks = 0;
    }

private:
    wxFrame* m_window;
    int m_key;
    int m_modifiers;
    wxUIActionSimulator m_input;
    bool m_asked = false;
    int m_ticks = 0;
    int m_pressed = 0;     // keys pressed in the question
    int m_endedAfter = -1; // how many, when it ended
};

// What an answer, or its absence, leaves of the measures.
enum class Answer
{
    Oui,       // all gone: a count-in of four again
    Non,       // the last one erased
    Dismissed, // all kept
};

#ifdef __WXMSW__
// Windows' question has no Cancel button, and Escape does not close it: the test's Alt+N
// answers it Non.
constexpr bool kEscapeEnds = false;
constexpr Answer kAfterEscape = Answer::Non;
#else
constexpr bool kEscapeEnds = true;
constexpr Answer kAfterEscape = Answer::Dismissed;
#endif

// In the reset question, Enter answers Oui (its default button) and every measure is gone;
// Alt+N answers Non (its mnemonic). Escape dismisses GTK's question, changing nothing; Windows'
// question, which has no Cancel button, stays open on Escape, as every Yes/No box of Windows.
TEST_F(KeyboardTest, EnterAnswersOuiAltNNonAndEscapeDismissesOnlyOnGtk)
{
    const struct
    {
        const char* key;
        int code;
        int modifiers;
        bool endsTheQuestion;
        Answer answer;
    } cases[] = {
        {"Escape", WXK_ESCAPE, wxMOD_NONE, kEscapeEnds, kAfterEscape},
        {"Alt+N", 'N', wxMOD_ALT, true, Answer::Non},
        {"Enter", WXK_RETURN, wxMOD_NONE, true, Answer::Oui},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.key);
        for (int tap = 0; tap < 20 && m_frame->Tempo().SampleCount() < 3; ++tap)
            ClickTap(500);
        const int samples = m_frame->Tempo().SampleCount();
        ASSERT_EQ(samples, 3);
        ResetButton()->SetFocus();
        SettleEvents(3);

        KeyInTheQuestion question(m_frame, c.code, c.modifiers);
        PressKey(WXK_SPACE); // on RàZ: the question is over when this returns
        SettleEvents(3);

        ASSERT_TRUE(question.Asked());
        EXPECT_EQ(question.EndedByTheKey(), c.endsTheQuestion);
        switch (c.answer)
        {
        case Answer::Oui:
            EXPECT_EQ(m_frame->Tempo().SampleCount(), 0);
            EXPECT_EQ(m_frame->Tempo().TapGuard(), 4);
            break;
        case Answer::Non:
            EXPECT_EQ(m_frame->Tempo().SampleCount(), samples - 1);
            EXPECT_EQ(m_frame->Tempo().TapGuard(), 5);
            break;
        case Answer::Dismissed:
            EXPECT_EQ(m_frame->Tempo().SampleCount(), samples);
            EXPECT_EQ(m_frame->Tempo().TapGuard(), 0);
            break;
        }
        // An answer gives the focus back to Boum !; a dismissed question leaves it on RàZ.
        EXPECT_EQ(wxWindow::FindFocus(),
                  c.answer == Answer::Dismissed ? ResetButton() : TapButton());
    }
}

} // namespace
