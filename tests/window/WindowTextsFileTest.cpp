// The file that the shell checks take the window's texts from, tests/drivers/window-texts, holds
// exactly the texts that WindowTextsTest.cpp proves the program shows.
#include "WindowTexts.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>

namespace
{

// The file of the shell checks holds exactly the texts stated in WindowTexts.cpp, every one
// of them and no other, so that the checks cannot drift from what is proven there.
TEST(WindowTextsFileTest, HoldsExactlyTheTextsTheProgramIsProvenToShow)
{
    std::ifstream file(PULSOVAR_WINDOW_TEXTS);
    ASSERT_TRUE(file.is_open()) << PULSOVAR_WINDOW_TEXTS;
    std::map<std::string, std::string> held;
    std::string line;
    for (int number = 1; std::getline(file, line); ++number)
    {
        if (line.empty() || line[0] == '#')
            continue;
        const auto equals = line.find("='");
        const std::string name = line.substr(0, equals);
        const bool wellFormed =
            equals != std::string::npos && equals > 0 &&
            name.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ_") == std::string::npos &&
            line.size() >= equals + 3 && line.back() == '\'' &&
            line.find('\'', equals + 2) == line.size() - 1;
        if (!wellFormed)
        {
            ADD_FAILURE() << "line " << number << " is no NAME='text': " << line;
            continue;
        }
        const std::string text = line.substr(equals + 2, line.size() - equals - 3);
        EXPECT_TRUE(held.emplace(name, text).second) << name << " twice";
    }
    for (const auto& [name, text] : kWindowTexts)
    {
        const auto found = held.find(name);
        if (found == held.end())
            ADD_FAILURE() << "the file lacks " << name;
        else
            EXPECT_EQ(found->second, text) << name;
    }
    for (const auto& [name, text] : held)
        EXPECT_NE(kWindowTexts.count(name), 0u)
            << "the file holds " << name << "='" << text << "', which no test here proves";
}

} // namespace
