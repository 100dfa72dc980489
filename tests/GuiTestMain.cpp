// Runs the window tests inside a real wxWidgets application on the current X display.
#include "LibraryTexts.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/init.h>
#include <wx/log.h>

#include <cstdio>
#include <cstdlib>

namespace
{
class TestApp : public wxApp
{
public:
    bool OnInit() override { return true; }
};

// A failed wx check is a test failure, not a dialog waiting for somebody to click it.
void FailOnWxAssert(const wxString& file, int line, const wxString& func, const wxString& cond,
                    const wxString& msg)
{
    ADD_FAILURE_AT(file.utf8_str(), line) << "wx assertion in " << func.utf8_str() << ": "
                                          << cond.utf8_str() << " " << msg.utf8_str();
}
} // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0')
    {
        std::fprintf(stderr,
                     "%s: SKIPPED, no X display (DISPLAY is not set). These tests open "
                     "real windows: run them through scripts/test, which starts Xvfb.\n",
                     argv[0]);
        return 77;
    }

    wxApp::SetInstance(new TestApp);
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit())
    {
        std::fprintf(stderr, "%s: wxWidgets could not start on display %s\n", argv[0], display);
        return 1;
    }
    wxSetAssertHandler(FailOnWxAssert);
    // As the program does: the library's texts in French, the number formatting untouched.
    UseFrenchLibraryTexts();
    // Messages go to stderr here rather than into message boxes; tests that look at them
    // install a target of their own.
    delete wxLog::SetActiveTarget(new wxLogStderr);

    const int result = RUN_ALL_TESTS();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return result;
}
