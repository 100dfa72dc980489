#ifndef PULSOVAR_TEMPO_FRAME_H
#define PULSOVAR_TEMPO_FRAME_H

#include "FaceFinder.h"
#include "MonotonicClock.h"
#include "TapPressTimer.h"
#include "TapRecorder.h"

#include <wx/frame.h>

#include <cstdint>

class wxButton;
class wxCheckBox;
class wxStaticText;

enum
{
    ID_RESET = 1000,
    ID_MOVING_AVERAGE = 1001,
    ID_TAP = 1002,
};

// The program's one window: the tempo readout over a row with the reset button, the
// moving-average box, the tap button and the deviation readout.
class TempoFrame : public wxFrame
{
public:
    // Taps are timed by `clock`, the monotonic clock unless a test brings its own.
    explicit TempoFrame(wxWindow* parent, MillisClock clock = MonotonicMillis);
    ~TempoFrame() override;

    const TapRecorder& Tempo() const { return m_tempo; }

    // Background of the tempo readout for a deviation: green while steady, red when scattered,
    // the control's own colour (wxNullColour) otherwise.
    static wxColour ReadoutBackground(double deviation);
    // Window title for the last steady tempo (0 when there is none yet).
    static wxString TitleFor(double steadyTempo);

private:
    void CreateControls();
    void SetReadoutFace(const wxString& face);
    // Sizes fitted to the widest values the readouts will show, in their current fonts.
    void SizeTempoReadout();
    void SizeDeviationReadout();
    void FitWindow();

    // Tempo operations; each is followed by RefreshReadouts.
    void ResetMeasures();
    void EraseLastMeasure();
    void RecordTap();
    void ComputeStatistics();
    void RefreshReadouts();

    void OnButton(wxCommandEvent& event);
    void OnCheckBox(wxCommandEvent& event);
    void OnDpiChanged(wxDPIChangedEvent& event);
    void AskResetOrErase();

    wxStaticText* m_tempoLabel;
    wxButton* m_resetButton;
    wxCheckBox* m_movingAverageBox;
    wxButton* m_tapButton;
    wxStaticText* m_sigmaLabel;
    wxStaticText* m_deviationLabel;
    FaceFinder m_faceFinder;
    TapRecorder m_tempo;
    TapPressTimer m_pressTimer;

    wxDECLARE_EVENT_TABLE();
};

#endif
