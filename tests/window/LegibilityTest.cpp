// The readouts as a user sees them, read back from the screen, in the theme this process was
// started with (GTK_THEME): legible on the grey, green and red backgrounds, and whole with a
// deviation of three digits. (Their room for every value up to 999.9 bpm is measured, not
// seen: TempoFrameTest.HasRoomForTheWidestValues.)
#include "FrameFixture.h"
#include "ScreenCapture.h"

#include <wx/settings.h>

#include <cstdlib>

namespace
{

// WCAG AAA: 4.5:1 for large text (the 28-point readout), 7:1 for the small texts.
constexpr double kLargeTextContrast = 4.5;
constexpr double kSmallTextContrast = 7.0;

const char* ThemeName()
{
    const char* theme = std::getenv("GTK_THEME");
    return theme != nullptr ? theme : "default";
}

class LegibilityTest : public FrameFixture
{
protected:
    // Lets the window paint what the last tap changed.
    void Repaint()
    {
        m_frame->Refresh();
        m_frame->Update();
        SettleEvents(5);
    }

    void ExpectLegible(const char* state)
    {
        Repaint();
        // Inside the readout's sunken border: only its background and its text.
        const wxRect tempo = TempoLabel()->GetScreenRect().Deflate(4);
        const struct
        {
            const char* name;
            wxRect area;
            double minimum;
        } readouts[] = {
            {"tempo readout", tempo, kLargeTextContrast},
            {"sigma label", SigmaLabel()->GetScreenRect(), kSmallTextContrast},
            {"deviation readout", DeviationLabel()->GetScreenRect(), kSmallTextContrast},
        };
        for (const auto& readout : readouts)
        {
            const wxImage seen = CaptureScreen(readout.area);
            ASSERT_TRUE(seen.IsOk()) << "the screen could not be read";
            EXPECT_GE(SeenContrast(seen), readout.minimum)
                << readout.name << " in the " << state << " state, theme " << ThemeName();
        }
    }

    // Taps that alternate between 150 and 400 ms: a deviation of three digits, on red.
    void TapScattered()
    {
        for (int pair = 0; pair < 4; ++pair)
        {
            ClickTap(150);
            ClickTap(400);
        }
        ASSERT_GE(m_frame->Tempo().Deviation(), 100.0);
        ASSERT_EQ(TempoLabel()->GetBackgroundColour(), *wxRED);
    }

    // No text of `label` is cut: the control holds its text, the window holds the control, and
    // on the screen no stroke reaches the window's right edge.
    void ExpectWhole(wxStaticText* label)
    {
        const wxSize text = label->GetTextExtent(label->GetLabel());
        const wxRect rect = label->GetRect();
        const wxSize client = m_frame->GetClientSize();
        EXPECT_GE(rect.GetWidth(), text.GetWidth()) << label->GetLabel();
        EXPECT_LE(rect.GetRight(), client.GetWidth() - 1) << label->GetLabel();
        EXPECT_LE(rect.GetBottom(), client.GetHeight() - 1) << label->GetLabel();

        Repaint();
        const wxPoint origin = m_frame->ClientToScreen(wxPoint(0, 0));
        const wxImage edge = CaptureScreen(wxRect(origin.x + client.GetWidth() - 1,
                                                  origin.y + rect.GetTop(), 1, rect.GetHeight()));
        ASSERT_TRUE(edge.IsOk());
        const wxColour grey = m_frame->GetBackgroundColour();
        for (int y = 0; y < edge.GetHeight(); ++y)
        {
            const wxColour seen(edge.GetRed(0, y), edge.GetGreen(0, y), edge.GetBlue(0, y));
            EXPECT_LT(ContrastRatio(seen, grey), 1.2)
                << "text at the window's right edge, row " << y << ": " << label->GetLabel();
        }
    }
};

TEST_F(LegibilityTest, RunsInTheThemeItWasStartedWith)
{
    const bool dark = wxString(ThemeName()).Contains(":dark");
    EXPECT_EQ(wxSystemSettings::GetAppearance().IsDark(), dark) << ThemeName();
}

TEST_F(LegibilityTest, ReadoutsAreLegibleOnGreyGreenAndRed)
{
    ASSERT_FALSE(TempoLabel()->UseBackgroundColour());
    ExpectLegible("grey");

    StartMeasuring();
    for (int interval : {500, 480, 500, 520})
        ClickTap(interval);
    ASSERT_EQ(TempoLabel()->GetBackgroundColour(), *wxGREEN);
    ExpectLegible("green");

    TapScattered();
    ExpectLegible("red");
}

TEST_F(LegibilityTest, AThreeDigitDeviationShowsWhole)
{
    StartMeasuring();
    TapScattered();
    ExpectWhole(DeviationLabel());
    ExpectWhole(TempoLabel());
}

} // namespace
