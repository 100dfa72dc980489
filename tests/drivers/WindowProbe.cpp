// Tells what a Windows user would see of the programs' windows: every visible top-level window
// with its title, class, process, geometry, resolution, styles, its process's priority class and
// the control with the keyboard focus, then its controls with their texts and places, and for a
// text control the width that the widest readout value ("ddd.d bpm", with the widest digit)
// takes in the font of a readout. For each, the name that screen readers say: the MSAA name of
// its client area (NVDA reads it, and Narrator through UI Automation, which takes it from there).
// Run under Wine beside the program under test; the test reads its lines.
//
//   window-probe.exe
//     window title="T" class="C" pid=N rect=X,Y,W,H client=W,H dpi=N topmost=0|1 resizable=0|1
//            maximizable=0|1 priority=HEX focus="TEXT" name="NAME"
//     control class="C" text="TEXT" rect=X,Y,W,H client=W,H visible=0|1 [widest=W] name="NAME"
//
// And what Explorer reads of a program file: its version resource and its manifest.
//
//   window-probe.exe --resources FILE
//     translation=LLLLCCCC
//     FIELD="VALUE"                   (each field of the version resource's string table)
//     manifest: TEXT...
#include <windows.h>

#include <oleacc.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <string>

namespace
{

std::string Utf8(const wchar_t* text)
{
    char utf8[4096] = "";
    WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8, sizeof utf8, nullptr, nullptr);
    return utf8;
}

// A text on one line: its line breaks written as \n.
std::string OnOneLine(const std::string& text)
{
    std::string line;
    for (const char c : text)
        line += c == '\n' ? std::string("\\n") : c == '\r' ? std::string() : std::string(1, c);
    return line;
}

// The text of a window of another process: its own answer to WM_GETTEXT, as UTF-8.
std::string TextOf(HWND window)
{
    wchar_t text[1024] = L"";
    DWORD_PTR length = 0;
    SendMessageTimeoutW(window, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG,
                        2000, &length);
    return OnOneLine(Utf8(text));
}

// The name that the window's accessible object gives its client area: the program's own object
// where it answers for the window, else the system's standard one.
std::string AccessibleNameOf(HWND window)
{
    IAccessible* accessible = nullptr;
    const HRESULT found =
        AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                   reinterpret_cast<void**>(&accessible));
    if (FAILED(found))
    {
        char error[64];
        std::snprintf(error, sizeof error, "(no accessible object: %08lx)", found);
        return error;
    }
    VARIANT self;
    VariantInit(&self);
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR name = nullptr;
    std::string text;
    if (accessible->get_accName(self, &name) == S_OK && name != nullptr)
        text = OnOneLine(Utf8(name));
    SysFreeString(name);
    accessible->Release();
    return text;
}

// The resolution of a window, where the system knows per-window resolutions.
UINT DpiOf(HWND window)
{
    using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
    static const auto getDpiForWindow =
        reinterpret_cast<GetDpiForWindowFunction>(reinterpret_cast<void*>(
            GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
    return getDpiForWindow != nullptr ? getDpiForWindow(window) : 0;
}

// The width that the widest "ddd.d bpm" takes in the font of a readout of the program. Fonts of
// another process cannot be read, so the readout's font is made again from what the program
// asks for: the system's message font at the control's resolution, at 28 points and bold for
// the large readout (the one with a sunken border).
int WidestReadoutWidth(HWND control)
{
    const UINT dpi = DpiOf(control) != 0 ? DpiOf(control) : 96;
    NONCLIENTMETRICSW metrics = {};
    metrics.cbSize = sizeof metrics;
    using ForDpiFunction = BOOL(WINAPI*)(UINT, UINT, void*, UINT, UINT);
    const auto forDpi = reinterpret_cast<ForDpiFunction>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"user32.dll"), "SystemParametersInfoForDpi")));
    if (forDpi != nullptr)
        forDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, dpi);
    else
        SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    LOGFONTW description = metrics.lfMessageFont;
    RECT outside, inside;
    GetWindowRect(control, &outside);
    GetClientRect(control, &inside);
    if (outside.right - outside.left > inside.right)
    {
        description.lfHeight = -MulDiv(28, dpi, 72);
        description.lfWeight = FW_BOLD;
    }
    const HFONT font = CreateFontIndirectW(&description);
    const HDC screen = GetDC(nullptr);
    const HGDIOBJ previous = SelectObject(screen, font);
    int widest = 0;
    for (wchar_t digit = L'0'; digit <= L'9'; ++digit)
    {
        const wchar_t text[] = {digit, digit, digit, L'.', digit, L' ', L'b', L'p', L'm'};
        SIZE size;
        GetTextExtentPoint32W(screen, text, 9, &size);
        widest = std::max(widest, static_cast<int>(size.cx));
    }
    SelectObject(screen, previous);
    ReleaseDC(nullptr, screen);
    DeleteObject(font);
    return widest;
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
    RECT client;
    GetClientRect(control, &client);
    std::printf("  control class=\"%s\" text=\"%s\" rect=%ld,%ld,%ld,%ld client=%ld,%ld visible=%d",
                ClassOf(control).c_str(), TextOf(control).c_str(), rect.left, rect.top,
                rect.right - rect.left, rect.bottom - rect.top, client.right, client.bottom,
                IsWindowVisible(control) ? 1 : 0);
    if (ClassOf(control) == "Static")
        std::printf(" widest=%d", WidestReadoutWidth(control));
    std::printf(" name=\"%s\"\n", AccessibleNameOf(control).c_str());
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
                "dpi=%u topmost=%d resizable=%d maximizable=%d priority=%lx focus=\"%s\" "
                "name=\"%s\"\n",
                TextOf(window).c_str(), ClassOf(window).c_str(), pid, rect.left, rect.top,
                rect.right - rect.left, rect.bottom - rect.top, client.right, client.bottom,
                DpiOf(window), (exStyle & WS_EX_TOPMOST) ? 1 : 0, (style & WS_THICKFRAME) ? 1 : 0,
                (style & WS_MAXIMIZEBOX) ? 1 : 0, priority, focus.c_str(),
                AccessibleNameOf(window).c_str());
    EnumChildWindows(window, PrintControl, 0);
    return TRUE;
}

// The version resource's strings and the manifest of the program file `path`.
int PrintResources(const wchar_t* path)
{
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(path, &ignored);
    std::string data(size, '\0');
    if (size == 0 || !GetFileVersionInfoW(path, 0, size, &data[0]))
    {
        std::printf("no version resource\n");
    }
    else
    {
        struct Translation
        {
            WORD language, codePage;
        } * translations;
        UINT length = 0;
        VerQueryValueW(&data[0], L"\\VarFileInfo\\Translation",
                       reinterpret_cast<void**>(&translations), &length);
        for (UINT i = 0; i < length / sizeof(Translation); ++i)
        {
            wchar_t block[64];
            std::swprintf(block, 64, L"\\StringFileInfo\\%04X%04X\\", translations[i].language,
                          translations[i].codePage);
            std::printf("translation=%s\n", Utf8(block + 16).substr(0, 8).c_str());
            for (const wchar_t* field :
                 {L"CompanyName", L"FileDescription", L"FileVersion", L"InternalName",
                  L"LegalCopyright", L"OriginalFilename", L"ProductName", L"ProductVersion"})
            {
                wchar_t* value = nullptr;
                UINT valueLength = 0;
                if (VerQueryValueW(&data[0], (std::wstring(block) + field).c_str(),
                                   reinterpret_cast<void**>(&value), &valueLength))
                    std::printf("%s=\"%s\"\n", Utf8(field).c_str(), Utf8(value).c_str());
            }
        }
    }

    const HMODULE file = LoadLibraryExW(path, nullptr, LOAD_LIBRARY_AS_DATAFILE);
    const HRSRC manifest =
        file != nullptr ? FindResourceW(file, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24)) : nullptr;
    if (manifest == nullptr)
    {
        std::printf("no manifest\n");
        return 0;
    }
    const auto* text = static_cast<const char*>(LockResource(LoadResource(file, manifest)));
    std::printf("manifest: %.*s\n", static_cast<int>(SizeofResource(file, manifest)), text);
    return 0;
}

} // namespace

int main()
{
    // Sees windows in the pixels of the screen, as the user does, whatever the scaling: a
    // program that does not say it knows of scaling is shown scaled coordinates.
    SetProcessDPIAware();
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (argc == 3 && std::wcscmp(argv[1], L"--resources") == 0)
        return PrintResources(argv[2]);
    CoInitialize(nullptr);
    EnumWindows(PrintWindow, 0);
    CoUninitialize();
    return 0;
}
