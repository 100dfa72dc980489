#include "ScreenCapture.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <vector>

wxImage CaptureScreen(const wxRect& area)
{
    wxImage image(area.GetWidth(), area.GetHeight());
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return wxImage();
    XImage* shot = XGetImage(display, DefaultRootWindow(display), area.GetX(), area.GetY(),
                             area.GetWidth(), area.GetHeight(), AllPlanes, ZPixmap);
    if (shot != nullptr)
    {
        for (int y = 0; y < area.GetHeight(); ++y)
        {
            for (int x = 0; x < area.GetWidth(); ++x)
            {
                const unsigned long pixel = XGetPixel(shot, x, y);
                image.SetRGB(x, y, (pixel >> 16) & 0xff, (pixel >> 8) & 0xff, pixel & 0xff);
            }
        }
        XDestroyImage(shot);
    }
    XCloseDisplay(display);
    return shot != nullptr ? image : wxImage();
}

namespace
{
double Linear(unsigned char channel)
{
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(const wxColour& colour)
{
    return 0.2126 * Linear(colour.Red()) + 0.7152 * Linear(colour.Green()) +
           0.0722 * Linear(colour.Blue());
}
} // namespace

double ContrastRatio(const wxColour& a, const wxColour& b)
{
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

double SeenContrast(const wxImage& area, int strokePixels)
{
    std::map<unsigned long, int> counts;
    std::vector<wxColour> pixels;
    for (int y = 0; y < area.GetHeight(); ++y)
    {
        for (int x = 0; x < area.GetWidth(); ++x)
        {
            const wxColour colour(area.GetRed(x, y), area.GetGreen(x, y), area.GetBlue(x, y));
            ++counts[colour.GetRGB()];
            pixels.push_back(colour);
        }
    }
    if (pixels.size() < static_cast<size_t>(strokePixels))
        return 1.0;
    const auto commonest =
        std::max_element(counts.begin(), counts.end(),
                         [](const auto& a, const auto& b) { return a.second < b.second; });
    wxColour background;
    background.SetRGB(commonest->first);

    std::vector<double> ratios;
    for (const wxColour& colour : pixels)
        ratios.push_back(ContrastRatio(colour, background));
    std::nth_element(ratios.begin(), ratios.begin() + (strokePixels - 1), ratios.end(),
                     std::greater<double>());
    return ratios[strokePixels - 1];
}
