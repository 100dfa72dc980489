// Drives the real window with real input events at exact press intervals and varied hold
// times, and reports what the window shows (taps timed at the press) next to what a meter
// timing the click on release would show, for the same taps. Also times the handling of one
// tap. Prints figures; judges nothing.
#include "MonotonicClock.h"
#include "TapRecorder.h"
#include "TempoFrame.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/testing.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <vector>

namespace
{
constexpr int kIntervalMs = 500; // 120 bpm
constexpr int kPresses = 5 + 24; // count-in, reference, then 24 samples
constexpr int kShortestHoldMs = 40;
constexpr int kLongestHoldMs = 200;

// Closes a window, answering the About box that its closing brings up.
void Close(TempoFrame* frame)
{
    wxTEST_DIALOG(delete frame, wxExpectAny(wxID_OK));
}

// Keeps the event loop running until the monotonic clock reaches `ms`.
void RunUntil(std::int64_t ms)
{
    while (MonotonicMillis() < ms)
    {
        wxYield();
        wxMilliSleep(1);
    }
}

class TapBenchApp : public wxApp
{
public:
    bool OnInit() override
    {
        std::setvbuf(stdout, nullptr, _IOLBF, 0);
        CallAfter(&TapBenchApp::Run);
        return true;
    }

private:
    void Run();
    void DriveTaps(bool byKeyboard);
    void TimeTapHandling();
};

void TapBenchApp::DriveTaps(bool byKeyboard)
{
    auto* frame = new TempoFrame(nullptr);
    frame->Show();
    wxButton* tap = dynamic_cast<wxButton*>(frame->FindWindow(ID_TAP));
    // What a meter timing the click would record: the same rules, fed at click time.
    TapRecorder byClick;
    tap->Bind(wxEVT_BUTTON,
              [&byClick](wxCommandEvent& event)
              {
                  byClick.RecordTap(MonotonicMillis(), true);
                  event.Skip();
              });
    RunUntil(MonotonicMillis() + 1000);

    wxUIActionSimulator input;
    const wxRect button = tap->GetScreenRect();
    input.MouseMove(button.GetLeft() + button.GetWidth() / 2,
                    button.GetTop() + button.GetHeight() / 2);
    std::mt19937 random(20261215);
    std::uniform_int_distribution<int> holdMs(kShortestHoldMs, kLongestHoldMs);
    const std::int64_t start = MonotonicMillis() + 300;
    for (int press = 0; press < kPresses; ++press)
    {
        const std::int64_t pressAt = start + press * kIntervalMs;
        RunUntil(pressAt);
        byKeyboard ? input.KeyDown(WXK_SPACE) : input.MouseDown();
        RunUntil(pressAt + holdMs(random));
        byKeyboard ? input.KeyUp(WXK_SPACE) : input.MouseUp();
    }
    RunUntil(MonotonicMillis() + 300);

    const TapRecorder& shown = frame->Tempo();
    const double trueTempo = 60000.0 / kIntervalMs;
    std::printf("%-9s %7d %12.2f %+9.2f %9.2f %12.2f %+9.2f %9.2f\n",
                byKeyboard ? "Space" : "mouse", shown.SampleCount(), shown.Mean(),
                shown.Mean() - trueTempo, shown.Deviation(), byClick.Mean(),
                byClick.Mean() - trueTempo, byClick.Deviation());
    Close(frame);
}

void TapBenchApp::TimeTapHandling()
{
    auto* frame = new TempoFrame(nullptr);
    frame->Show();
    RunUntil(MonotonicMillis() + 300);
    std::vector<double> micros;
    for (int i = 0; i < 400; ++i)
    {
        wxMilliSleep(1);
        wxCommandEvent click(wxEVT_BUTTON, ID_TAP);
        const auto before = std::chrono::steady_clock::now();
        frame->GetEventHandler()->ProcessEvent(click);
        const auto after = std::chrono::steady_clock::now();
        micros.push_back(std::chrono::duration<double, std::micro>(after - before).count());
    }
    std::sort(micros.begin(), micros.end());
    std::printf("\nOne tap handled and shown (event to readouts set), %zu taps: median %.1f us, "
                "90th percentile %.1f us, longest %.1f us\n",
                micros.size(), micros[micros.size() / 2], micros[micros.size() * 9 / 10],
                micros.back());
    Close(frame);
}

void TapBenchApp::Run()
{
    std::printf("Taps every %d ms (true tempo %.1f bpm), held %d to %d ms, moving average on.\n"
                "What the window shows (press timing) next to what click timing would show:\n\n",
                kIntervalMs, 60000.0 / kIntervalMs, kShortestHoldMs, kLongestHoldMs);
    std::printf("%-9s %7s %12s %9s %9s %12s %9s %9s\n", "input", "samples", "press: mean", "error",
                "sigma", "click: mean", "error", "sigma");
    DriveTaps(false);
    DriveTaps(true);
    TimeTapHandling();
    std::fflush(stdout);
    ExitMainLoop();
}
} // namespace

wxIMPLEMENT_APP(TapBenchApp);
