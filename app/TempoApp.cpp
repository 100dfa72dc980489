#include "TempoApp.h"

#include "DisplayBackend.h"
#include "LibraryTexts.h"
#include "ProcessPriority.h"
#include "TempoFrame.h"

#include <wx/log.h>

#include <cstdio>

bool TempoApp::Initialize(int& argc, wxChar** argv)
{
    PreferX11Backend(); // before the library starts the toolkit
    {
        // Without a display the library explains itself in terms of its toolkit, with a time
        // stamp; a user is better served by one plain line.
        wxLogNull quiet;
        if (wxApp::Initialize(argc, argv))
            return true;
    }
    std::fputs("pulsovar: no display available: start it from a graphical desktop session "
               "(DISPLAY is not set or cannot be opened)\n",
               stderr);
    return false;
}

bool TempoApp::OnInit()
{
    RaiseProcessPriority();
    UseFrenchLibraryTexts(); // before the command line, whose usage text is the library's
    // The library's own switches (help, verbose). Whatever the command line held, the window
    // opens all the same.
    wxApp::OnInit();

    m_frame = new TempoFrame(nullptr);
    SetTopWindow(m_frame);
    m_frame->Show(true);
    return true;
}
