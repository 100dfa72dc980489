// Runs the window tests inside a real wxWidgets application: on the current X display with
// GTK, on the desktop with wxMSW (under Wine, on the X display that Wine draws on).
#include "LibraryTexts.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/init.h>
#include <wx/log.h>

#include <cstdio>
#include <cstdlib>

#ifdef __WINDOWS__
#include <windows.h>
#endif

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

#ifdef __WXGTK__
// GTK needs an X display; without one the tests say so and count as skipped.
bool HasDisplay(const char* program)
{
    const char* display = std::getenv("DISPLAY");
    if (display != nullptr && *display != '\0')
        return true;
    std::fprintf(
        stderr,
        "%s: SKIPPED, no X display (DISPLAY is not set). These tests open real "
        "windows: run them under tests/drivers/with-display, which starts a private X server.\n",
        program);
    return false;
}
#else
bool HasDisplay(const char*)
{
    return true;
}
#endif

#ifdef __WINDOWS__
// Windows has no fontconfig file to show a face to one process only: the face that
// PULSOVAR_TEST_FONT names, if any, is added for this process alone.
bool AddTestFont()
{
    const wxString file = wxGetenv("PULSOVAR_TEST_FONT");
    return file.empty() || AddFontResourceExW(file.wc_str(), FR_PRIVATE, nullptr) > 0;
}
#else
bool AddTestFont()
{
    return true; // the test's fontconfig file, in FONTCONFIG_FILE, shows its face
}
#endif
} // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    // CTest lists the tests when it builds them, where there may be no display: listing them
    // opens no window.
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();
    if (!HasDisplay(argv[0]))
        return 77;
    if (!AddTestFont())
    {
        std::fprintf(stderr, "%s: the face in PULSOVAR_TEST_FONT could not be added\n", argv[0]);
        return 1;
    }

    wxApp::SetInstance(new TestApp);
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit())
    {
        std::fprintf(stderr, "%s: wxWidgets could not start\n", argv[0]);
        return 1;
    }
    wxSetAssertHandler(FailOnWxAssert);
    // As the program does: the library's texts in French, the number formatting untouched.
    UseFrenchLibraryTexts();
    // Messages go to stderr here rather than into message boxes; tests that look at them
    // install a target of their own.
    delete wxLog::SetActiveTarget(new wxLogStderr);

    int result;
    {
        // The tests run as if from the program's main loop: wxMSW hands out the window
        // system's messages from wxYield() only through an active loop.
        wxGUIEventLoop loop;
        wxEventLoopActivator active(&loop);
        result = RUN_ALL_TESTS();
    }
    wxTheApp->OnExit();
    wxEntryCleanup();
    return result;
}
