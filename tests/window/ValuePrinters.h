#ifndef PULSOVAR_TESTS_VALUE_PRINTERS_H
#define PULSOVAR_TESTS_VALUE_PRINTERS_H

// How a failed comparison shows the window's values: a colour by its components, a control by
// its kind and its text, rather than by an address. GoogleTest finds these beside the types
// they print.

#include <wx/colour.h>
#include <wx/gdicmn.h>
#include <wx/window.h>

#include <ostream>
#include <type_traits>

void PrintTo(const wxColour& colour, std::ostream* out);

void PrintTo(const wxSize& size, std::ostream* out);

void PrintWindow(const wxWindow* window, std::ostream* out);

// (A template, as GoogleTest's own printer of pointers is, so that this more specialised one
// is chosen for a pointer to any control.)
template <class Window, std::enable_if_t<std::is_base_of_v<wxWindow, Window>, int> = 0>
void PrintTo(Window* window, std::ostream* out)
{
    PrintWindow(window, out);
}

#endif
