// What a user sees of the main window right after start-up.
#include "FrameFixture.h"

#include <wx/sizer.h>
#include <wx/tooltip.h>

namespace
{

using TempoFrameTest = FrameFixture;

TEST_F(TempoFrameTest, ShowsTheControlsInKeyboardOrderWithTheirTexts)
{
    ASSERT_EQ(m_frame->GetChildren().size(), 6u);
    ASSERT_NE(TempoLabel(), nullptr);
    ASSERT_NE(ResetButton(), nullptr);
    ASSERT_NE(MovingAverageBox(), nullptr);
    ASSERT_NE(TapButton(), nullptr);
    ASSERT_NE(SigmaLabel(), nullptr);
    ASSERT_NE(DeviationLabel(), nullptr);

    EXPECT_EQ(ResetButton()->GetId(), ID_RESET);
    EXPECT_EQ(MovingAverageBox()->GetId(), ID_MOVING_AVERAGE);
    EXPECT_EQ(TapButton()->GetId(), ID_TAP);

    EXPECT_EQ(ResetButton()->GetLabel(), wxString::FromUTF8("RàZ"));
    EXPECT_EQ(TapButton()->GetLabel(), "Boum !");
    EXPECT_EQ(MovingAverageBox()->GetLabel(), "");
#ifdef __WXMSW__
    // Windows' Symbol face draws the letter s as a sigma.
    EXPECT_EQ(SigmaLabel()->GetLabel(), "s =");
    EXPECT_EQ(SigmaLabel()->GetFont().GetFaceName(), "Symbol");
#else
    EXPECT_EQ(SigmaLabel()->GetLabel(), wxString::FromUTF8("σ ="));
#endif

    // The first refresh replaced the creation texts before the window was shown.
    EXPECT_EQ(TempoLabel()->GetLabel(), "0.0 bpm");
    EXPECT_EQ(DeviationLabel()->GetLabel(), "0.0 bpm");
    EXPECT_EQ(m_frame->GetTitle(), "Pulsovar in the mix");
    ASSERT_NE(TempoLabel()->GetToolTip(), nullptr);
    EXPECT_EQ(TempoLabel()->GetToolTip()->GetTip(), "0 mesures");

    // The order above is the keyboard's: Tab from RàZ reaches the box, then Boum !.
    ResetButton()->SetFocus();
    SettleEvents(3);
    for (wxWindow* next :
         {static_cast<wxWindow*>(MovingAverageBox()), static_cast<wxWindow*>(TapButton())})
    {
        m_input.Char(WXK_TAB);
        SettleEvents(3);
        EXPECT_EQ(wxWindow::FindFocus(), next) << "Tab to the wrong control";
    }
}

TEST_F(TempoFrameTest, MovingAverageIsOnWithItsMeaningInTheTooltip)
{
    EXPECT_TRUE(MovingAverageBox()->GetValue());
    ASSERT_NE(MovingAverageBox()->GetToolTip(), nullptr);
    EXPECT_EQ(MovingAverageBox()->GetToolTip()->GetTip(),
              wxString::FromUTF8("Déplacement de moyenne (recommandé)"));
}

TEST_F(TempoFrameTest, ReadoutAndTapButtonUseBoldFonts)
{
    const wxFont readout = TempoLabel()->GetFont();
    EXPECT_EQ(readout.GetPointSize(), 28);
    EXPECT_EQ(readout.GetWeight(), wxFONTWEIGHT_BOLD);

    const wxFont tap = TapButton()->GetFont();
    EXPECT_EQ(tap.GetPointSize(), wxNORMAL_FONT->GetPointSize());
    EXPECT_EQ(tap.GetWeight(), wxFONTWEIGHT_BOLD);

    EXPECT_EQ(SigmaLabel()->GetFont().GetWeight(), wxFONTWEIGHT_NORMAL);
    EXPECT_EQ(SigmaLabel()->GetFont().GetPointSize(), wxNORMAL_FONT->GetPointSize());
}

TEST_F(TempoFrameTest, TapButtonIsTheDefaultButtonAndHasTheFocus)
{
    EXPECT_EQ(m_frame->GetDefaultItem(), TapButton());
    EXPECT_EQ(wxWindow::FindFocus(), TapButton());
}

// Tab and Shift+Tab move between the three controls that take the focus, in keyboard order,
// round and round.
TEST_F(TempoFrameTest, TabAndShiftTabMoveTheFocusInKeyboardOrder)
{
    const struct
    {
        int modifiers;
        wxWindow* focus;
    } presses[] = {
        {wxMOD_NONE, ResetButton()},  {wxMOD_NONE, MovingAverageBox()},
        {wxMOD_NONE, TapButton()},    {wxMOD_SHIFT, MovingAverageBox()},
        {wxMOD_SHIFT, ResetButton()}, {wxMOD_SHIFT, TapButton()},
    };
    ASSERT_EQ(wxWindow::FindFocus(), TapButton());
    for (const auto& press : presses)
    {
        m_input.Char(WXK_TAB, press.modifiers);
        SettleEvents(3);
        EXPECT_EQ(wxWindow::FindFocus(), press.focus)
            << (press.modifiers == wxMOD_SHIFT ? "Shift+Tab" : "Tab") << " to the wrong control";
    }
}

// The window asks to stay on top and for no resizing or maximise box; that window managers
// keep it so is seen by the program's runs (wayland-session-test, windows-test).
TEST_F(TempoFrameTest, StaysOnTopAndCannotBeResizedOrMaximised)
{
    EXPECT_TRUE(m_frame->HasFlag(wxSTAY_ON_TOP));
    EXPECT_TRUE(m_frame->HasFlag(wxMINIMIZE_BOX));
    EXPECT_TRUE(m_frame->HasFlag(wxCLOSE_BOX));
    EXPECT_FALSE(m_frame->HasFlag(wxRESIZE_BORDER));
    EXPECT_FALSE(m_frame->HasFlag(wxMAXIMIZE_BOX));
    EXPECT_GE(m_frame->GetSize().GetWidth(), 250);
}

TEST_F(TempoFrameTest, IsFittedToTheLargeReadoutAndTheRow)
{
    // The readout is as tall as its 28-point text, and every control gets its full best size:
    // nothing is squashed.
    int textWidth = 0, textHeight = 0;
    TempoLabel()->GetTextExtent("0 bpm", &textWidth, &textHeight);
    EXPECT_GE(TempoLabel()->GetSize().GetHeight(), textHeight);
    EXPECT_GE(TempoLabel()->GetSize().GetWidth(), textWidth);
    for (wxWindow* control : {static_cast<wxWindow*>(ResetButton()), (wxWindow*)TapButton(),
                              (wxWindow*)MovingAverageBox(), (wxWindow*)SigmaLabel()})
    {
        EXPECT_GE(control->GetSize().GetHeight(), control->GetBestSize().GetHeight())
            << control->GetClassInfo()->GetClassName();
        EXPECT_GE(control->GetSize().GetWidth(), control->GetBestSize().GetWidth())
            << control->GetClassInfo()->GetClassName();
    }
    // The client area holds the sizer's minimum exactly: the window was fitted to it.
    EXPECT_EQ(m_frame->GetClientSize().GetHeight(), m_frame->GetSizer()->GetMinSize().GetHeight());
    // The row sits under the readout.
    EXPECT_GE(TapButton()->GetPosition().y, TempoLabel()->GetRect().GetBottom());
}

TEST_F(TempoFrameTest, HasRoomForTheWidestValues)
{
    ExpectRoomForTheWidestValues();
}

TEST_F(TempoFrameTest, FitsItselfAgainOnAScreenOfAnotherScaling)
{
    // What the library does on Windows when the window moves to a screen of twice the
    // resolution: every font grows, then the window hears of the change.
    for (wxWindow* control : m_frame->GetChildren())
    {
        wxFont font = control->GetFont();
        font.SetFractionalPointSize(font.GetFractionalPointSize() * 2);
        control->SetFont(font);
    }
    SettleEvents();
    const wxPoint centreBefore = m_frame->GetRect().GetPosition() + m_frame->GetSize() / 2;
    wxDPIChangedEvent changed(wxSize(96, 96), wxSize(192, 192));
    changed.SetEventObject(m_frame);
    EXPECT_TRUE(m_frame->ProcessWindowEvent(changed)); // the library must not size it again
    SettleEvents();

    ExpectRoomForTheWidestValues();
    const wxSize needed = m_frame->GetSizer()->GetMinSize();
    EXPECT_GE(m_frame->GetClientSize().GetWidth(), needed.GetWidth());
    EXPECT_GE(m_frame->GetClientSize().GetHeight(), needed.GetHeight());
    EXPECT_GE(TapButton()->GetSize().GetWidth(),
              TapButton()->GetTextExtent(TapButton()->GetLabel()).GetWidth());
    const wxPoint centreAfter = m_frame->GetRect().GetPosition() + m_frame->GetSize() / 2;
    EXPECT_NEAR(centreAfter.x, centreBefore.x, 2);
    EXPECT_NEAR(centreAfter.y, centreBefore.y, 2);
    EXPECT_FALSE(m_frame->HasFlag(wxRESIZE_BORDER));
}

TEST_F(TempoFrameTest, HasTheThreeLampIcon)
{
    ASSERT_FALSE(m_frame->GetIcons().IsEmpty());
    const wxIcon icon = m_frame->GetIcons().GetIconByIndex(0);
    ASSERT_TRUE(icon.IsOk());
    ASSERT_EQ(icon.GetWidth(), 16);
    ASSERT_EQ(icon.GetHeight(), 16);

    wxBitmap bitmap;
    bitmap.CopyFromIcon(icon);
    const wxImage image = bitmap.ConvertToImage();
    const auto colourAt = [&](int x, int y)
    { return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)); };
    // Lamps with their top-left corners at (1, 1), (9, 3) and (3, 9); nothing elsewhere.
    for (const wxPoint corner : {wxPoint(1, 1), wxPoint(9, 3), wxPoint(3, 9)})
    {
        EXPECT_TRUE(image.IsTransparent(corner.x, corner.y)); // rounded corner
        EXPECT_EQ(colourAt(corner.x + 1, corner.y), *wxWHITE);
        EXPECT_EQ(colourAt(corner.x, corner.y + 1), *wxWHITE);
        EXPECT_EQ(colourAt(corner.x + 1, corner.y + 1), *wxBLACK);
        EXPECT_EQ(colourAt(corner.x + 2, corner.y + 2), wxColour(255, 255, 0));
        EXPECT_EQ(colourAt(corner.x + 3, corner.y + 3), wxColour(255, 255, 0));
        EXPECT_EQ(colourAt(corner.x + 4, corner.y + 4), *wxBLACK);
    }
    EXPECT_TRUE(image.IsTransparent(0, 0));
    EXPECT_TRUE(image.IsTransparent(15, 15));
    EXPECT_TRUE(image.IsTransparent(12, 12));
}

} // namespace
