#ifndef PULSOVAR_TESTS_SCREEN_CAPTURE_H
#define PULSOVAR_TESTS_SCREEN_CAPTURE_H

#include <wx/colour.h>
#include <wx/gdicmn.h>
#include <wx/image.h>

// The pixels of a rectangle of the screen as the X server shows them, read back from the
// screen itself: what a user sees, whatever the program believes it drew.
wxImage CaptureScreen(const wxRect& area);

// WCAG contrast ratio of two colours, from 1 (the same) to 21 (black on white).
double ContrastRatio(const wxColour& a, const wxColour& b);

// The contrast at which a text shows in a captured area: between the commonest colour there
// (the background) and the `strokePixels`-th pixel farthest from it (the core of the text's
// strokes; the few farthest could be stray pixels).
double SeenContrast(const wxImage& area, int strokePixels = 20);

#endif
