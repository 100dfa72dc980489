#pragma once

#include <map>
#include <string>

// The texts by which the checks find and drive the program's windows, NAME -> text in UTF-8, as
// tests/drivers/window-texts names them: WindowTextsTest proves that the program shows exactly
// these, WindowTextsFileTest that that file holds exactly these.
extern const std::map<std::string, std::string> kWindowTexts;
