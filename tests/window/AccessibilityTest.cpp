// What screen readers learn of the main window through GTK's accessibility objects (ATK, which
// the AT-SPI bridge hands to Orca).
#include "AboutBox.h"
#include "FrameFixture.h"

#include <wx/tooltip.h>

#include <gtk/gtk.h>

#include <string>

namespace
{

AtkObject* AccessibleOf(wxWindow* window)
{
    return gtk_widget_get_accessible(window->GetHandle());
}

std::string NameOf(wxWindow* window)
{
    const char* name = atk_object_get_name(AccessibleOf(window));
    return name != nullptr ? name : "";
}

bool HasRelation(wxWindow* window, AtkRelationType type)
{
    AtkRelationSet* relations = atk_object_ref_relation_set(AccessibleOf(window));
    const bool has = atk_relation_set_contains(relations, type);
    g_object_unref(relations);
    return has;
}

using AccessibilityTest = FrameFixture;

TEST_F(AccessibilityTest, NamesTheCheckBoxByItsTooltipWhileItShowsNoText)
{
    wxCheckBox* box = MovingAverageBox();
    ASSERT_NE(box->GetToolTip(), nullptr);
    const std::string meaning = box->GetToolTip()->GetTip().utf8_string();
    EXPECT_EQ(meaning, "Déplacement de moyenne (recommandé)");
    EXPECT_EQ(NameOf(box), meaning);
    EXPECT_EQ(atk_object_get_role(AccessibleOf(box)), ATK_ROLE_CHECK_BOX);
    EXPECT_EQ(box->GetLabel(), "");
}

// The library makes a static text the label of the next window that takes the focus, and the
// About box, created over the frame when it closes, is one of them.
TEST_F(AccessibilityTest, HearsNoReadoutAsTheNameOfAButtonOrOfTheAboutBox)
{
    wxGenericAboutDialog about(ProgramAboutInfo(), m_frame);
    SettleEvents(); // the frame orders its children anew when idle

    const struct
    {
        const char* name;
        wxWindow* text;
    } texts[] = {{"tempo readout", TempoLabel()},
                 {"sigma sign", SigmaLabel()},
                 {"deviation readout", DeviationLabel()}};
    for (const auto& text : texts)
        EXPECT_FALSE(HasRelation(text.text, ATK_RELATION_LABEL_FOR)) << text.name;

    const struct
    {
        const char* name;
        wxWindow* window;
    } labelled[] = {{"reset button", ResetButton()},
                    {"check box", MovingAverageBox()},
                    {"tap button", TapButton()},
                    {"About box", &about}};
    for (const auto& window : labelled)
    {
        EXPECT_FALSE(HasRelation(window.window, ATK_RELATION_LABELLED_BY)) << window.name;
        // What a screen reader says as its name, then, is none of the readouts' texts.
        for (const auto& text : texts)
            EXPECT_NE(NameOf(window.window), text.text->GetLabel().utf8_string())
                << window.name << " named by the " << text.name;
    }
    EXPECT_EQ(NameOf(&about), "À propos de Pulsovar in the mix");
}

} // namespace
