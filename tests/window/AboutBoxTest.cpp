// The About box that closing the window brings up, as the user dismisses it: by OK or by its
// close box, its modal loop ends and nothing deletes it twice.
#include "AboutBox.h"
#include "FrameFixture.h"

#include <wx/app.h>

namespace
{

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

TEST(AboutBoxTest, DismissedByOkOrItsCloseBoxEndsItsModalLoopAndIsNotDeletedTwice)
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
