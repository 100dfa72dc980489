// The texts by which the checks find and drive the program's windows, stated here once more:
// the program shows exactly these, as its users read them (a label without its mnemonic mark, a
// control that shows no text by the name that screen readers say), and tests/drivers/window-texts,
// from which the shell checks take them, holds exactly these (WindowTextsFileTest.cpp reads it).
// A caption changed in the program and in that file alone fails here, naming the text.
#include "AboutBox.h"
#include "FrameFixture.h"
#include "LibraryTexts.h"
#include "WindowTexts.h"

#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/tokenzr.h>
#include <wx/tooltip.h>
#include <wx/translation.h>

#ifdef __WXGTK__
#include <gtk/gtk.h>
#endif
#if defined(__WXMSW__) && wxUSE_ACCESSIBILITY
#include <wx/access.h>
#endif

namespace
{

wxString Text(const std::string& name)
{
    const auto found = kWindowTexts.find(name);
    return found != kWindowTexts.end() ? wxString::FromUTF8(found->second)
                                       : "(no text " + name + ")";
}

// The name that screen readers are given for a control: its accessible object's name, which
// for a control without an object of the program's own is what the toolkit shows.
wxString AccessibleNameOf(wxWindow* control)
{
#if defined(__WXGTK__)
    const char* name = atk_object_get_name(gtk_widget_get_accessible(control->GetHandle()));
    return name != nullptr ? wxString::FromUTF8(name) : wxString();
#elif defined(__WXMSW__) && wxUSE_ACCESSIBILITY
    wxString name;
    wxAccessible* accessible = control->GetAccessible();
    if (accessible != nullptr && accessible->GetName(wxACC_SELF, &name) == wxACC_OK)
        return name;
    return control->GetLabel(); // the system's object says the control's text
#else
    return control->GetLabel();
#endif
}

// A button's label as the user reads it, without its mnemonic mark, and the key that the mark
// gives it ("Alt+O"), or none.
struct ReadLabel
{
    wxString text;
    wxString key;
};

ReadLabel AsRead(const wxString& label)
{
#ifdef __WXGTK__
    const wxChar mark = '_'; // wxGTK keeps a custom label in GTK's mnemonic form
#else
    const wxChar mark = '&';
#endif
    ReadLabel read;
    for (size_t i = 0; i < label.length(); ++i)
    {
        if (label[i] == mark && i + 1 < label.length())
        {
            ++i;
            if (label[i] != mark && read.key.empty())
                read.key = "Alt+" + wxString(label[i]).Upper();
        }
        read.text += label[i];
    }
    return read;
}

using WindowTextsTest = FrameFixture;

TEST_F(WindowTextsTest, TheWindowShowsItsTitleLabelsNamesAndReadouts)
{
    EXPECT_EQ(m_frame->GetTitle(), Text("TITLE"));
    EXPECT_EQ(ResetButton()->GetLabel(), Text("RESET_LABEL"));
    EXPECT_EQ(AccessibleNameOf(ResetButton()), Text("RESET_LABEL"));
    EXPECT_EQ(TapButton()->GetLabel(), Text("TAP_LABEL"));
    EXPECT_EQ(AccessibleNameOf(TapButton()), Text("TAP_LABEL"));
    // The box shows no text; its tooltip and its name say what it is.
    EXPECT_EQ(MovingAverageBox()->GetLabel(), "");
    EXPECT_EQ(AccessibleNameOf(MovingAverageBox()), Text("MOVING_AVERAGE_NAME"));
    ASSERT_NE(MovingAverageBox()->GetToolTip(), nullptr);
    EXPECT_EQ(MovingAverageBox()->GetToolTip()->GetTip(), Text("MOVING_AVERAGE_NAME"));
#ifdef __WXMSW__
    EXPECT_EQ(SigmaLabel()->GetLabel(), Text("SIGMA_LABEL_MSW"));
#else
    EXPECT_EQ(SigmaLabel()->GetLabel(), Text("SIGMA_LABEL"));
#endif
    EXPECT_EQ(AccessibleNameOf(SigmaLabel()), Text("SIGMA_NAME"));
    EXPECT_EQ(TempoLabel()->GetLabel(), Text("READOUT_AT_START"));
    EXPECT_EQ(DeviationLabel()->GetLabel(), Text("READOUT_AT_START"));
}

TEST_F(WindowTextsTest, SteadyTapsPutTheTempoAfterTheSteadyTitlesStart)
{
    StartMeasuring();
    for (int interval : {480, 500, 520, 500})
        ClickTap(interval);
    ASSERT_GT(m_frame->Tempo().SteadyTempo(), 0.0);
    EXPECT_EQ(m_frame->GetTitle(), Text("STEADY_TITLE_START") +
                                       wxString::Format("%.1f", m_frame->Tempo().SteadyTempo()));
}

TEST_F(WindowTextsTest, TabAndShiftTabGoThroughTheControlsInTheKeyboardOrder)
{
    const wxArrayString order = wxSplit(Text("KEYBOARD_ORDER"), ' ', '\0');
    ASSERT_EQ(order.size(), 3u);
    size_t at = order.size();
    for (size_t i = 0; i < order.size(); ++i)
        if (Text(order[i].ToStdString()) == AccessibleNameOf(wxWindow::FindFocus()))
            at = i;
    ASSERT_LT(at, order.size()) << "the focus starts on none of the order";
    // Round once forwards, then once backwards.
    for (size_t press = 0; press < 2 * order.size(); ++press)
    {
        const bool backwards = press >= order.size();
        at = (at + (backwards ? order.size() - 1 : 1)) % order.size();
        m_input.Char(WXK_TAB, backwards ? wxMOD_SHIFT : wxMOD_NONE);
        SettleEvents(3);
        wxWindow* focus = wxWindow::FindFocus();
        ASSERT_NE(focus, nullptr);
        EXPECT_EQ(AccessibleNameOf(focus), Text(order[at].ToStdString()))
            << (backwards ? "Shift+Tab" : "Tab") << " number " << press % order.size() + 1;
    }
}

// Answers the About box that closing the window brings up, noting its title.
class NoteAboutTitle : public wxExpectModalBase<wxGenericAboutDialog, NoteAboutTitle>
{
public:
    explicit NoteAboutTitle(wxString* title) : m_title(title) {}

protected:
    int OnInvoked(wxGenericAboutDialog* dialog) const override
    {
        *m_title = dialog->GetTitle();
        return wxID_OK;
    }

private:
    wxString* m_title;
};

// Closes the window as the user does, and gives the title of the About box that came up.
wxString AboutTitleOnClosing(TempoFrame*& frame)
{
    TempoFrame* closed = frame;
    frame = nullptr; // the library deletes it now
    wxString title;
    wxTEST_DIALOG(
        {
            closed->Close();
            SettleEvents();
        },
        NoteAboutTitle(&title));
    return title;
}

TEST_F(WindowTextsTest, ClosingShowsTheAboutBoxUnderItsTitle)
{
    EXPECT_EQ(AboutTitleOnClosing(m_frame), Text("ABOUT_TITLE"));
}

TEST_F(WindowTextsTest, WithoutTheLibrarysCatalogueTheAboutBoxHasItsEnglishTitle)
{
    wxTranslations::Set(new wxTranslations); // no catalogue at all
    const wxString title = AboutTitleOnClosing(m_frame);
    UseFrenchLibraryTexts(); // as every other test has them
    EXPECT_EQ(title, Text("ABOUT_TITLE_WITHOUT_CATALOGUE"));
}

// Notes what the reset question says, and answers it as dismissed without showing it.
class NoteQuestion : public wxModalDialogHook
{
public:
    NoteQuestion() { Register(); }
    ~NoteQuestion() override { Unregister(); }

    int asked = 0;
    wxString title;
    wxString yes;
    wxString no;

protected:
    int Enter(wxDialog* dialog) override
    {
        auto* question = dynamic_cast<wxMessageDialog*>(dialog);
        if (question == nullptr)
            return wxID_NONE;
        ++asked;
        title = question->GetCaption();
        yes = question->GetYesLabel();
        no = question->GetNoLabel();
        return wxID_CANCEL;
    }
    void Exit(wxDialog*) override {}
};

TEST_F(WindowTextsTest, ResetAsksItsQuestionWithItsTitleAnswersAndTheirKeys)
{
    NoteQuestion question;
    ClickOn(ResetButton());
    ASSERT_EQ(question.asked, 1);
    EXPECT_EQ(question.title, Text("QUESTION_TITLE"));
    const ReadLabel yes = AsRead(question.yes);
    const ReadLabel no = AsRead(question.no);
    EXPECT_EQ(yes.text, Text("QUESTION_YES"));
    EXPECT_EQ(yes.key, Text("QUESTION_YES_KEY"));
    EXPECT_EQ(no.text, Text("QUESTION_NO"));
    EXPECT_EQ(no.key, Text("QUESTION_NO_KEY"));
}

} // namespace
