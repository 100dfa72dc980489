#include "TapPressTimer.h"

#include <wx/button.h>
#include <wx/toplevel.h>

void TapPressTimer::Watch(wxButton* tapButton, wxTopLevelWindow* window)
{
    m_tapButton = tapButton;
    m_window = window;
    tapButton->Bind(wxEVT_LEFT_DOWN, &TapPressTimer::OnMouseDown, this);
    tapButton->Bind(wxEVT_LEFT_DCLICK, &TapPressTimer::OnMouseDown, this);
    tapButton->Bind(wxEVT_LEFT_UP, &TapPressTimer::OnMouseUp, this);
    // The window sees every key press before the control that has the focus. Releases go to
    // the control with the focus: the tap button, or the window itself when nothing has it.
    window->Bind(wxEVT_CHAR_HOOK, &TapPressTimer::OnKeyDown, this);
#ifdef __WXMSW__
    // wxMSW's button keeps Enter to itself, and the window never sees it, while the button has
    // the focus: it is watched there too, before the button's own handling.
    tapButton->Bind(wxEVT_CHAR_HOOK, &TapPressTimer::OnTapButtonKeyDown, this);
#endif
    tapButton->Bind(wxEVT_KEY_UP, &TapPressTimer::OnKeyUp, this);
    window->Bind(wxEVT_KEY_UP, &TapPressTimer::OnKeyUp, this);
    // A key released after the focus moved away is never seen released.
    tapButton->Bind(wxEVT_KILL_FOCUS, &TapPressTimer::OnFocusLost, this);
}

std::int64_t TapPressTimer::TakePressTime()
{
    const std::int64_t pressMs = m_pressMs ? *m_pressMs : m_clock();
    m_pressMs.reset();
    return pressMs;
}

void TapPressTimer::OnMouseDown(wxMouseEvent& event)
{
    // Quick taps make double and triple clicks, whose presses the toolkits announce twice: GTK
    // as a plain press and then as a double (or triple) click, wxMSW as a plain press and then,
    // once the button has been drawn pressed, as a double click. The press happened at the
    // first announcement.
    if (!m_mouseHeld)
        m_pressMs = m_clock();
    m_mouseHeld = true;
    event.Skip();
}

void TapPressTimer::OnMouseUp(wxMouseEvent& event)
{
    m_mouseHeld = false;
    // Released away from the button, the press makes no click and so no tap.
    if (!m_tapButton->GetClientRect().Contains(event.GetPosition()))
        m_pressMs.reset();
    event.Skip();
}

void TapPressTimer::OnKeyDown(wxKeyEvent& event)
{
    const int key = event.GetKeyCode();
    const bool isEnter = key == WXK_RETURN || key == WXK_NUMPAD_ENTER;
    if (key != WXK_SPACE && !isEnter)
    {
        event.Skip();
        return;
    }
    // Space and Enter press the focused button; Enter presses the default button, the tap
    // button, when no other control has the focus.
    const wxWindow* focus = wxWindow::FindFocus();
    const bool pressesTap =
        focus == m_tapButton || (isEnter && (focus == nullptr || focus == m_window));
    if (!pressesTap)
    {
        event.Skip();
        return;
    }
    // A held key repeats its press, and GTK would click the button again for each repeat once
    // the first click is out: the key stays one tap until it is released. (wxKeyEvent's own
    // repeat flag is not reliable on GTK: it can mark the first press in a new window.)
    if (key == m_heldKey)
        return;
    m_heldKey = key;
    m_pressMs = m_clock();
    event.Skip();
}

void TapPressTimer::OnTapButtonKeyDown(wxKeyEvent& event)
{
    const int key = event.GetKeyCode();
    if (key == WXK_RETURN || key == WXK_NUMPAD_ENTER)
        OnKeyDown(event); // as the window would have, had it seen the key
    else
        event.Skip();
}

void TapPressTimer::OnKeyUp(wxKeyEvent& event)
{
    if (event.GetKeyCode() == m_heldKey)
        m_heldKey = 0;
    event.Skip();
}

void TapPressTimer::OnFocusLost(wxFocusEvent& event)
{
    m_heldKey = 0;
    event.Skip();
}
