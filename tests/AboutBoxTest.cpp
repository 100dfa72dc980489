// The About box that closing the window brings up.
#include "AboutBox.h"
#include "FrameFixture.h"

#include <wx/app.h>
#include <wx/hyperlink.h>
#include <wx/uri.h>

namespace
{

// Checks what the About box shows, and that the main window is still on screen under it.
class ExpectAboutBox : public wxExpectModalBase<wxGenericAboutDialog, ExpectAboutBox>
{
public:
    explicit ExpectAboutBox(TempoFrame* frame) : m_frame(frame) {}

protected:
    int OnInvoked(wxGenericAboutDialog* dialog) const override
    {
        EXPECT_TRUE(m_frame->IsShown());
        EXPECT_EQ(dialog->GetParent(), m_frame);
        wxArrayString texts;
        wxHyperlinkCtrl* link = nullptr;
        for (wxWindow* child : dialog->GetChildren())
        {
            if (auto* text = dynamic_cast<wxStaticText*>(child))
                texts.Add(text->GetLabel());
            if (auto* hyperlink = dynamic_cast<wxHyperlinkCtrl*>(child))
                link = hyperlink;
        }
        EXPECT_NE(texts.Index("Pulsovar in the mix v0.1"), wxNOT_FOUND);
        EXPECT_NE(texts.Index(wxString::FromUTF8("© 2026 les auteurs de Pulsovar")), wxNOT_FOUND);
        if (link == nullptr)
        {
            ADD_FAILURE() << "no link to the home page";
            return wxID_OK;
        }
        const wxURI home(link->GetURL());
        EXPECT_EQ(home.GetScheme(), "http");
        EXPECT_TRUE(home.GetServer().EndsWith(".example.org")) << home.GetServer();
        EXPECT_EQ(home.GetPath(), "/");
        EXPECT_EQ(home.GetQuery(), "page=pulsovar");
        EXPECT_EQ(link->GetLabel(), link->GetURL()); // no description: the address is shown
        return wxID_OK;
    }

private:
    TempoFrame* m_frame;
};

using ClosingTheWindow = FrameFixture;

TEST_F(ClosingTheWindow, ShowsTheAboutBoxWhileTheWindowIsStillThere)
{
    TempoFrame* frame = m_frame;
    m_frame = nullptr; // the library deletes it now
    wxTEST_DIALOG(
        {
            frame->Close();
            SettleEvents();
        },
        ExpectAboutBox(frame));
    EXPECT_EQ(wxTopLevelWindows.Find(frame), nullptr);
}

// Dismisses the About box that is being shown, as the user would, once its modal loop runs.
void DismissAboutBoxLater(bool byCloseBox, wxWindow** shown)
{
    wxTheApp->CallAfter(
        [=]
        {
            auto* dialog =
                dynamic_cast<wxGenericAboutDialog*>(wxTopLevelWindows.GetLast()->GetData());
            ASSERT_NE(dialog, nullptr);
            ASSERT_TRUE(dialog->IsModal());
            *shown = dialog;
            if (byCloseBox)
            {
                dialog->Close();
            }
            else
            {
                wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
                ok.SetEventObject(dialog->FindWindow(wxID_OK));
                dialog->FindWindow(wxID_OK)->GetEventHandler()->ProcessEvent(ok);
            }
        });
}

TEST(AboutBox, DismissedByOkOrItsCloseBoxEndsItsModalLoopAndIsNotDeletedTwice)
{
    for (bool byCloseBox : {false, true})
    {
        SCOPED_TRACE(byCloseBox ? "close box" : "OK");
        wxWindow* shown = nullptr;
        DismissAboutBoxLater(byCloseBox, &shown);
        ShowAboutBoxModal(nullptr); // returns only once the box is dismissed
        EXPECT_NE(shown, nullptr);
        // The box lived on the stack: nothing may be left to delete it a second time.
        EXPECT_FALSE(wxPendingDelete.Member(shown));
        SettleEvents(2);
    }
}

} // namespace
