// Tells what a Windows user would see of the programs' windows: every visible top-level window
// with its title, class, process, geometry, styles, its process's priority class and the
// control with the keyboard focus, then its controls with their texts and places. Run under
// Wine beside the program under test; the test reads its lines.
//
//   window-probe.exe
//     window title="T" class="C" pid=N rect=X,Y,W,H client=W,H topmost=0|1 resizable=0|1
//            maximizable=0|1 priority=HEX focus="TEXT"
//     control class="C" text="TEXT" rect=X,Y,W,H visible=0|1
#include <windows.h>

#include <cstdio>
#include <string>

namespace
{

// The text of a window of another process: its own answer to WM_GETTEXT, as UTF-8.
std::string TextOf(HWND window)
{
    wchar_t text[1024] = L"";
    DWORD_PTR length = 0;
    SendMessageTimeoutW(window, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG,
                        2000, &length);
    char utf8[4096] = "";
    WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8, sizeof utf8, nullptr, nullptr);
    std::string escaped;
    for (const char* c = utf8; *c != '\0'; ++c)
        escaped += *c == '\n'   ? std::string("\\n")
                   : *c == '\r' ? std::string()
                                : std::string(1, *c);
    return escaped;
}

std::string ClassOf(HWND window)
{
    char name[256] = "";
    GetClassNameA(window, name, sizeof name);
    return name;
}

BOOL CALLBACK PrintControl(HWND control, LPARAM)
{
    RECT rect;
    GetWindowRect(control, &rect);
    std::printf("  control class=\"%s\" text=\"%s\" rect=%ld,%ld,%ld,%ld visible=%d\n",
                ClassOf(control).c_str(), TextOf(control).c_str(), rect.left, rect.top,
                rect.right - rect.left, rect.bottom - rect.top, IsWindowVisible(control) ? 1 : 0);
    return TRUE;
}

BOOL CALLBACK PrintWindow(HWND window, LPARAM)
{
    if (!IsWindowVisible(window))
        return TRUE;
    DWORD pid = 0;
    const DWORD thread = GetWindowThreadProcessId(window, &pid);
    RECT rect, client;
    GetWindowRect(window, &rect);
    GetClientRect(window, &client);
    const LONG style = GetWindowLongA(window, GWL_STYLE);
    const LONG exStyle = GetWindowLongA(window, GWL_EXSTYLE);

    DWORD priority = 0;
    if (HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid))
    {
        priority = GetPriorityClass(process);
        CloseHandle(process);
    }
    GUITHREADINFO gui = {};
    gui.cbSize = sizeof gui;
    std::string focus;
    if (GetGUIThreadInfo(thread, &gui) && gui.hwndFocus != nullptr)
        focus = TextOf(gui.hwndFocus);

    std::printf("window title=\"%s\" class=\"%s\" pid=%lu rect=%ld,%ld,%ld,%ld client=%ld,%ld "
                "topmost=%d resizable=%d maximizable=%d priority=%lx focus=\"%s\"\n",
                TextOf(window).c_str(), ClassOf(window).c_str(), pid, rect.left, rect.top,
                rect.right - rect.left, rect.bottom - rect.top, client.right, client.bottom,
                (exStyle & WS_EX_TOPMOST) ? 1 : 0, (style & WS_THICKFRAME) ? 1 : 0,
                (style & WS_MAXIMIZEBOX) ? 1 : 0, priority, focus.c_str());
    EnumChildWindows(window, PrintControl, 0);
    return TRUE;
}

} // namespace

int main()
{
    EnumWindows(PrintWindow, 0);
    return 0;
}
