// Closing the window brings up the About box over it while it is still on screen: the
// program's name and version, its copyright, and the address of its home page.
#include "FrameFixture.h"

#include <wx/arrstr.h>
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

using ClosingTheWindowTest = FrameFixture;

TEST_F(ClosingTheWindowTest, ShowsTheAboutBoxWhileTheWindowIsStillThere)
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

} // namespace
