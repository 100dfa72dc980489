// The window with an LCD face really installed (through a fontconfig file of the test's own):
// the readout takes it, and the window is fitted to the readout in that face.
#include "FrameFixture.h"

#include <wx/sizer.h>

namespace
{

using ReadoutFaceTest = FrameFixture;

TEST_F(ReadoutFaceTest, ReadoutTakesTheFaceAndTheWindowFitsIt)
{
    ASSERT_TRUE(FaceFinder().HasFacename("LCD")) << "the test font is not visible";

    const wxFont readout = TempoLabel()->GetFont();
    EXPECT_EQ(readout.GetFaceName(), "LCD");
    EXPECT_EQ(readout.GetPointSize(), 28);
    EXPECT_EQ(readout.GetWeight(), wxFONTWEIGHT_BOLD);

    // Measured in the LCD face, the creation text differs from the default face: the window
    // must have been fitted to the former.
    const wxFont defaultFace(28, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD);
    const wxSize inLcd = TempoLabel()->GetTextExtent("0 bpm");
    wxSize inDefault;
    TempoLabel()->GetTextExtent("0 bpm", &inDefault.x, &inDefault.y, nullptr, nullptr,
                                &defaultFace);
    ASSERT_NE(inLcd, inDefault);

    EXPECT_GE(TempoLabel()->GetSize().GetWidth(), inLcd.GetWidth());
    EXPECT_GE(TempoLabel()->GetSize().GetHeight(), inLcd.GetHeight());
    EXPECT_EQ(m_frame->GetClientSize().GetHeight(), m_frame->GetSizer()->GetMinSize().GetHeight());
    ExpectRoomForTheWidestValues();
}

} // namespace
