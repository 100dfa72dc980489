// Which readout face the window picks among the installed ones.
#include "FaceFinder.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

// A face finder over a list of installed faces of the test's choosing, counting the names
// that the enumeration hands out.
class FakeFaces : public FaceFinder
{
public:
    explicit FakeFaces(std::vector<wxString> installed) : m_installed(std::move(installed)) {}

    bool EnumerateFacenames(wxFontEncoding, bool) override
    {
        // Hands the names out in the order given, and a false from OnFacename ends the loop as it
        // ends a real wxFontEnumerator enumeration. The count goes up before the call, so the name
        // that stops it is included.
        for (const wxString& face : m_installed)
        {
            ++namesSeen;
            if (!OnFacename(face))
                break;
        }
        return true;
    }

    // Adds up over every question put to the same object, so a test that checks it builds a fresh
    // finder for each name asked.
    int namesSeen = 0;

private:
    std::vector<wxString> m_installed;
};

TEST(FaceFinderTest, FindsAnInstalledFaceAndStopsLookingThere)
{
    FakeFaces faces({"DejaVu Sans", "LCD Bold", "Noto Serif"});
    EXPECT_TRUE(faces.HasFacename("LCD Bold"));
    EXPECT_EQ(faces.namesSeen, 2);
}

TEST(FaceFinderTest, NamesMustMatchExactly)
{
    for (const char* asked : {"lcd ultra", "LCD ULTRA", " LCD Ultra", "LCD Ultra ", "LCD", ""})
    {
        FakeFaces faces({"LCD Ultra", "LCD Normal"});
        EXPECT_FALSE(faces.HasFacename(asked)) << '"' << asked << '"';
        EXPECT_EQ(faces.namesSeen, 2);
    }
    // The first name merely begins with the one asked for, so the search has to pass over it and
    // match the second.
    FakeFaces faces({"LCD Ultra", "LCD"});
    EXPECT_TRUE(faces.HasFacename("LCD"));
}

TEST(FaceFinderTest, EachQuestionStartsAfresh)
{
    // A hit, a miss, then the same hit: an answer left over from an earlier enumeration would show
    // in the second or third line.
    FakeFaces faces({"LCD"});
    EXPECT_TRUE(faces.HasFacename("LCD"));
    EXPECT_FALSE(faces.HasFacename("LCD Bold"));
    EXPECT_TRUE(faces.HasFacename("LCD"));

    FakeFaces none({});
    EXPECT_FALSE(none.HasFacename("LCD"));
}

TEST(FaceFinderTest, ReadoutTakesTheFirstInstalledOfTheFourLcdFaces)
{
    // The mixed cases fix the preference as LCD Ultra, LCD Bold, LCD Normal, LCD, whatever the
    // installed order: LCD Bold listed before LCD Ultra still yields LCD Ultra.
    const struct
    {
        std::vector<wxString> installed;
        wxString chosen;
    } cases[] = {
        {{}, ""},
        {{"DejaVu Sans", "Symbol"}, ""},
        {{"LCD"}, "LCD"},
        {{"LCD", "LCD Normal"}, "LCD Normal"},
        {{"LCD Bold", "LCD Ultra"}, "LCD Ultra"},
        {{"LCD Normal", "LCD Bold"}, "LCD Bold"},
        {{"LCD ULTRA"}, ""},
        {{"LCD Ultra Condensed", "LCDx"}, ""},
    };
    for (const auto& c : cases)
    {
        FakeFaces faces(c.installed);
        EXPECT_EQ(faces.ChooseReadoutFace(), c.chosen) << c.installed.size() << " faces";
    }
}

} // namespace
