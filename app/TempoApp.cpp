#include "TempoApp.h"

#include "ProcessPriority.h"
#include "TempoFrame.h"

bool TempoApp::OnInit()
{
    RaiseProcessPriority();
    // The library's own switches (help, verbose). Whatever the command line held, the window
    // opens all the same.
    wxApp::OnInit();

    m_frame = new TempoFrame(nullptr);
    SetTopWindow(m_frame);
    m_frame->Show(true);
    return true;
}
