// Tapping the real window with real input: readouts, colours, title, the reset question and
// the moving-average box.
#include "FrameFixture.h"
#include "UserLocale.h"

#include <wx/msgdlg.h>
#include <wx/tooltip.h>

#include <cmath>
#include <cstdlib>
#include <vector>

namespace
{

using TappingTest = FrameFixture;

wxString Bpm(double value)
{
    return wxString::Format("%.1f bpm", value);
}

wxString ToolTipOf(wxWindow* window)
{
    return window->GetToolTip() ? window->GetToolTip()->GetTip() : wxString();
}

TEST_F(TappingTest, ClicksReachASteadyTempoAndTurnTheReadoutGreen)
{
    StartMeasuring();
    EXPECT_EQ(ToolTipOf(TempoLabel()), "0 mesures");

    ClickTap(500); // one sample: counted, but no statistics yet
    EXPECT_EQ(ToolTipOf(TempoLabel()), "1 mesures");
    EXPECT_EQ(TempoLabel()->GetLabel(), "0.0 bpm");
    EXPECT_EQ(m_frame->GetTitle(), "Pulsovar in the mix");

    std::vector<double> samples{120.0};
    for (int interval : {480, 500, 520})
    {
        ClickTap(interval);
        samples.push_back(60000.0 / interval);
    }
    double mean = 0.0;
    for (double s : samples)
        mean += s / samples.size();
    double squares = 0.0;
    for (double s : samples)
        squares += (s - mean) * (s - mean);
    const double deviation = std::sqrt(squares / samples.size());
    ASSERT_GT(deviation, 0.0);
    ASSERT_LE(deviation, 4.0);

    EXPECT_EQ(ToolTipOf(TempoLabel()), "4 mesures");
    EXPECT_EQ(TempoLabel()->GetLabel(), Bpm(mean));
    EXPECT_EQ(DeviationLabel()->GetLabel(), Bpm(deviation));
    EXPECT_EQ(TempoLabel()->GetBackgroundColour(), *wxGREEN);
    EXPECT_EQ(m_frame->GetTitle(), wxString::Format("Pulsovar = %.1f", mean));

    // A wildly late beat that still passes the pause guard scatters the taps: red, and the
    // title keeps the last steady tempo.
    ClickTap(250);
    ClickTap(1200);
    EXPECT_GE(m_frame->Tempo().Deviation(), 12.0);
    EXPECT_EQ(TempoLabel()->GetBackgroundColour(), *wxRED);
    EXPECT_EQ(m_frame->GetTitle(), wxString::Format("Pulsovar = %.1f", mean));
}

TEST_F(TappingTest, SpaceAndEnterTapTheFocusedButton)
{
    ASSERT_EQ(wxWindow::FindFocus(), TapButton());
    PressKey(WXK_SPACE);
    EXPECT_EQ(m_frame->Tempo().TapGuard(), 3);
    PressKey(WXK_RETURN);
    EXPECT_EQ(m_frame->Tempo().TapGuard(), 2);
}

// A button label as shown, without its keyboard mnemonic marker (& here, _ in GTK).
wxString WithoutMnemonic(wxString label)
{
    label.Replace("&", "");
    label.Replace("_", "");
    return label;
}

// Answers the reset question after checking its words.
class ResetQuestion : public wxExpectModalBase<wxMessageDialog, ResetQuestion>
{
public:
    explicit ResetQuestion(int answer) : m_answer(answer) {}

protected:
    int OnInvoked(wxMessageDialog* dialog) const override
    {
        EXPECT_EQ(dialog->GetCaption(), "Confirmation");
        EXPECT_EQ(dialog->GetMessage(),
                  wxString::FromUTF8("Cliquez sur :\n- OUI pour tout réinitialiser\n- NON pour "
                                     "effacer le dernier point de mesure"));
        EXPECT_TRUE(dialog->GetMessageDialogStyle() & wxYES_NO);
        EXPECT_TRUE(dialog->GetMessageDialogStyle() & wxICON_QUESTION);
        EXPECT_EQ(WithoutMnemonic(dialog->GetYesLabel()), "Oui");
        EXPECT_EQ(WithoutMnemonic(dialog->GetNoLabel()), "Non");
        return m_answer;
    }

private:
    int m_answer;
};

TEST_F(TappingTest, ResetAnsweredYesStartsAfresh)
{
    StartMeasuring();
    for (int interval : {500, 480, 520})
        ClickTap(interval);
    ASSERT_EQ(m_frame->Tempo().SampleCount(), 3);

    wxTEST_DIALOG(ClickOn(ResetButton()), ResetQuestion(wxID_YES));

    EXPECT_EQ(m_frame->Tempo().SampleCount(), 0);
    EXPECT_EQ(m_frame->Tempo().TapGuard(), 4);
    EXPECT_EQ(TempoLabel()->GetLabel(), "0.0 bpm");
    EXPECT_EQ(DeviationLabel()->GetLabel(), "0.0 bpm");
    EXPECT_EQ(ToolTipOf(TempoLabel()), "0 mesures");
    EXPECT_EQ(m_frame->GetTitle(), "Pulsovar in the mix");
    EXPECT_FALSE(TempoLabel()->UseBackgroundColour());
    EXPECT_EQ(wxWindow::FindFocus(), TapButton());
}

TEST_F(TappingTest, ResetAnsweredNoErasesTheLastMeasure)
{
    StartMeasuring();
    for (int interval : {500, 480, 520})
        ClickTap(interval);
    const double meanOfThree = m_frame->Tempo().Mean();

    wxTEST_DIALOG(ClickOn(ResetButton()), ResetQuestion(wxID_NO));

    EXPECT_EQ(m_frame->Tempo().SampleCount(), 2);
    EXPECT_EQ(m_frame->Tempo().TapGuard(), 5);
    EXPECT_EQ(ToolTipOf(TempoLabel()), "2 mesures");
    EXPECT_NE(TempoLabel()->GetLabel(), Bpm(meanOfThree));
    EXPECT_EQ(TempoLabel()->GetLabel(), Bpm((120.0 + 125.0) / 2));
    EXPECT_EQ(wxWindow::FindFocus(), TapButton());

    // With one sample left there is nothing more to erase, but the focus still comes back.
    wxTEST_DIALOG(ClickOn(ResetButton()), ResetQuestion(wxID_NO));
    wxTEST_DIALOG(ClickOn(ResetButton()), ResetQuestion(wxID_NO));
    EXPECT_EQ(m_frame->Tempo().SampleCount(), 1);
    EXPECT_EQ(wxWindow::FindFocus(), TapButton());
}

TEST_F(TappingTest, ResetQuestionDismissedChangesNothing)
{
    StartMeasuring();
    for (int interval : {500, 480, 520})
        ClickTap(interval);
    const wxString tempo = TempoLabel()->GetLabel();

    wxTEST_DIALOG(ClickOn(ResetButton()), ResetQuestion(wxID_CANCEL));

    EXPECT_EQ(m_frame->Tempo().SampleCount(), 3);
    EXPECT_EQ(m_frame->Tempo().TapGuard(), 0);
    EXPECT_EQ(TempoLabel()->GetLabel(), tempo);
    EXPECT_EQ(wxWindow::FindFocus(), ResetButton()); // the focus stays where the click put it
}

TEST_F(TappingTest, MovingAverageBoxSwitchesBetweenTheLastTwelveAndAllSamples)
{
    StartMeasuring();
    std::vector<double> samples;
    for (int i = 0; i < 20; ++i)
    {
        const int interval = 400 + 10 * i; // a slowing tempo: 150 down to about 102 bpm
        ClickTap(interval);
        samples.push_back(60000.0 / interval);
    }
    ASSERT_EQ(m_frame->Tempo().SampleCount(), 20);
    double lastTwelve = 0.0, all = 0.0;
    for (int i = 0; i < 20; ++i)
    {
        all += samples[i] / 20;
        if (i >= 8)
            lastTwelve += samples[i] / 12;
    }
    EXPECT_EQ(TempoLabel()->GetLabel(), Bpm(lastTwelve));

    ClickOn(MovingAverageBox());
    EXPECT_FALSE(MovingAverageBox()->GetValue());
    EXPECT_EQ(TempoLabel()->GetLabel(), Bpm(all));

    ClickOn(MovingAverageBox());
    EXPECT_TRUE(MovingAverageBox()->GetValue());
    EXPECT_EQ(TempoLabel()->GetLabel(), Bpm(lastTwelve));
    EXPECT_EQ(m_frame->Tempo().SampleCount(), 20);
}

// The user's locale may write decimals with a comma; the readouts always use a point.
TEST_F(TappingTest, NumbersUseAPointWhateverTheLocale)
{
    const char* wanted = std::getenv("PULSOVAR_TEST_LOCALE");
    if (wanted == nullptr)
        GTEST_SKIP() << "PULSOVAR_TEST_LOCALE is not set";
    // The test runs in a locale that writes decimals with a comma, which the toolkit may take
    // up unless something sets the numbers back.
    ASSERT_TRUE(UserLocaleIs(wanted)) << wanted << " is not installed or not the user's locale";

    StartMeasuring();
    ClickTap(500);
    ClickTap(480);
    EXPECT_EQ(TempoLabel()->GetLabel(), "122.5 bpm");
    EXPECT_EQ(DeviationLabel()->GetLabel(), "2.5 bpm");
    EXPECT_EQ(m_frame->GetTitle(), "Pulsovar = 122.5");
}

} // namespace
