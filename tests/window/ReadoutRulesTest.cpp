// The rules that the window follows in its readout and its title: the readout's background by
// the band that the deviation falls in, the title by the last steady tempo.
#include "TempoFrame.h"
#include "ValuePrinters.h"

#include <gtest/gtest.h>

#include <wx/colour.h>

#include <limits>

namespace
{

TEST(ReadoutRulesTest, BackgroundFollowsTheDeviationBands)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct
    {
        double deviation;
        wxColour background;
    } cases[] = {
        {0.0, wxNullColour},   {0.5, *wxGREEN}, {4.0, *wxGREEN}, {4.05, wxNullColour},
        {11.99, wxNullColour}, {12.0, *wxRED},  {40.0, *wxRED},  {nan, wxNullColour},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TempoFrame::ReadoutBackground(c.deviation), c.background)
            << "deviation " << c.deviation;
}

TEST(ReadoutRulesTest, TitleShowsTheLastSteadyTempo)
{
    EXPECT_EQ(TempoFrame::TitleFor(0.0), "Pulsovar in the mix");
    EXPECT_EQ(TempoFrame::TitleFor(120.0), "Pulsovar = 120.0");
    EXPECT_EQ(TempoFrame::TitleFor(97.25), "Pulsovar = 97.2");
    EXPECT_EQ(TempoFrame::TitleFor(std::numeric_limits<double>::quiet_NaN()),
              "Pulsovar in the mix");
}

} // namespace
