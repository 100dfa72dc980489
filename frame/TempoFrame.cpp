#include "TempoFrame.h"

#include "AboutBox.h"
#include "AccessibleName.h"
#include "DialogNavigation.h"
#include "ReadoutText.h"
#include "TempoDropTarget.h"
#include "pulsovar.xpm"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace
{
constexpr long kFrameStyle =
    wxCAPTION | wxTAB_TRAVERSAL | wxSTAY_ON_TOP | wxCLOSE_BOX | wxSYSTEM_MENU | wxMINIMIZE_BOX;
constexpr int kReadoutPoints = 28;
constexpr int kMinFrameWidth = 250;
constexpr double kScatteredDeviation = 12.0; // from here on the readout turns red
const wxColour kFrameGrey(224, 224, 224);
// The readouts sit on backgrounds of the program's own (the grey above, green, red), so their
// text must not take the theme's colour, which a dark theme makes light: black reads at 15:1 on
// the grey and on green, 5.3:1 on red.
const wxColour kReadoutInk(0, 0, 0);

// The widest text that a readout has to show whole: the largest tempo of three digits, written
// with the widest digit of the readout's face.
wxString WidestReadoutText(const wxWindow* readout)
{
    wxString widest;
    int widestWidth = 0;
    for (char digit = '0'; digit <= '9'; ++digit)
    {
        const wxString text = wxString::Format("%c%c%c.%c bpm", digit, digit, digit, digit);
        const int width = readout->GetTextExtent(text).GetWidth();
        if (width > widestWidth)
        {
            widest = text;
            widestWidth = width;
        }
    }
    return widest;
}
} // namespace

wxBEGIN_EVENT_TABLE(TempoFrame, wxFrame)
    EVT_BUTTON(wxID_ANY, TempoFrame::OnButton)
    EVT_CHECKBOX(wxID_ANY, TempoFrame::OnCheckBox)
    EVT_DPI_CHANGED(TempoFrame::OnDpiChanged)
wxEND_EVENT_TABLE()

TempoFrame::TempoFrame(wxWindow* parent, MillisClock clock)
    : wxFrame(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, kFrameStyle),
      m_pressTimer(clock)
{
    SetBackgroundColour(kFrameGrey);
    CreateControls();
    EnableDialogNavigation(this);
    m_pressTimer.Watch(m_tapButton, this);

    SetDropTarget(new TempoDropTarget);
    const wxString face = m_faceFinder.ChooseReadoutFace();
    if (!face.empty())
        SetReadoutFace(face);

    FitWindow();
    Centre(wxBOTH);
    SetIcon(wxIcon(pulsovar_xpm));
    m_tapButton->SetFocus();
    ResetMeasures();
    RefreshReadouts();
}

TempoFrame::~TempoFrame()
{
    // The window stays on screen, taking no input, until the About box is dismissed.
    ShowAboutBoxModal(this);
}

void TempoFrame::CreateControls()
{
    auto* column = new wxBoxSizer(wxVERTICAL);

    m_tempoLabel =
        new ReadoutText(this, "0 bpm", wxBORDER_SUNKEN | wxALIGN_CENTRE | wxST_NO_AUTORESIZE);
    m_tempoLabel->SetForegroundColour(kReadoutInk);
    SetReadoutFace(wxEmptyString);
    // Expands over the whole width; centring it as well is meaningless in a vertical box and
    // wxWidgets 3 asserts on the combination, so only the expansion is asked for.
    column->Add(m_tempoLabel, 0, wxEXPAND | wxALL, 5);

    auto* row = new wxBoxSizer(wxHORIZONTAL);

    m_resetButton = new wxButton(this, ID_RESET, wxString::FromUTF8("RàZ"), wxDefaultPosition,
                                 wxDefaultSize, wxBU_EXACTFIT);
    row->Add(m_resetButton, 0, wxALL, 5);

    m_movingAverageBox = new wxCheckBox(this, ID_MOVING_AVERAGE, wxEmptyString);
    m_movingAverageBox->SetValue(true);
    const wxString movingAverage = wxString::FromUTF8("Déplacement de moyenne (recommandé)");
    m_movingAverageBox->SetToolTip(movingAverage);
    // The box shows no text: screen readers say the tooltip's words as its name.
    SetAccessibleName(m_movingAverageBox, movingAverage);
    row->Add(m_movingAverageBox, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    const int normalPoints = wxNORMAL_FONT->GetPointSize();
    m_tapButton = new wxButton(this, ID_TAP, "Boum !");
    m_tapButton->SetDefault();
    // wxGTK measures the button in its bold font only once the window is shown, too late for
    // the fitting: it is sized here from its padding around the label, known now, and the
    // label's extent in bold.
    const wxSize tapPadding =
        m_tapButton->GetBestSize() - m_tapButton->GetTextExtent(m_tapButton->GetLabel());
    m_tapButton->SetFont(wxFont(normalPoints, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL,
                                wxFONTWEIGHT_BOLD, false, wxEmptyString, wxFONTENCODING_DEFAULT));
    m_tapButton->SetMinSize(m_tapButton->GetTextExtent(m_tapButton->GetLabel()) + tapPadding);
    row->Add(m_tapButton, 0, wxALL, 5);

#ifdef __WXMSW__
    // The Windows Symbol face draws the letter s as a sigma; screen readers, which read the
    // letter, are given the sigma itself.
    m_sigmaLabel = new ReadoutText(this, "s =");
    SetAccessibleName(m_sigmaLabel, wxString::FromUTF8("σ ="));
    const wxString sigmaFace = "Symbol";
#else
    // Elsewhere Symbol maps no letters to Greek, so the sigma is written out.
    m_sigmaLabel = new ReadoutText(this, wxString::FromUTF8("σ ="));
    const wxString sigmaFace;
#endif
    m_sigmaLabel->SetFont(wxFont(normalPoints, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL,
                                 wxFONTWEIGHT_NORMAL, false, sigmaFace, wxFONTENCODING_DEFAULT));
    m_sigmaLabel->SetForegroundColour(kReadoutInk);
    m_sigmaLabel->SetInitialSize();
    row->Add(m_sigmaLabel, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    m_deviationLabel = new ReadoutText(this, "0 bpm");
    m_deviationLabel->SetForegroundColour(kReadoutInk);
    SizeDeviationReadout();
    row->Add(m_deviationLabel, 0, wxALIGN_CENTER_VERTICAL);

    column->Add(row, 0, wxEXPAND);
    SetSizer(column);
}

void TempoFrame::SetReadoutFace(const wxString& face)
{
    m_tempoLabel->SetFont(wxFont(kReadoutPoints, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL,
                                 wxFONTWEIGHT_BOLD, false, face, wxFONTENCODING_DEFAULT));
    // wxGTK measures a control in a new font only once the window has been styled, after it is
    // first shown, and this readout never resizes itself with its text: left alone, it would
    // keep the size of its creation font and the window would be fitted to a squashed readout.
    // Its widest text in the new font, plus its sunken border, is what it needs.
    SizeTempoReadout();
}

void TempoFrame::SizeTempoReadout()
{
    const wxString widest = WidestReadoutText(m_tempoLabel);
    m_tempoLabel->SetMinSize(m_tempoLabel->GetTextExtent(widest) +
                             m_tempoLabel->GetWindowBorderSize());
}

void TempoFrame::SizeDeviationReadout()
{
    // The window is fitted to the widest deviation it will show: a scattered tempo has a
    // deviation of two or three digits, which must not run past the window's edge. The label
    // is measured by the toolkit itself, as it will size itself for that text.
    const wxString shown = m_deviationLabel->GetLabel();
    m_deviationLabel->SetLabel(WidestReadoutText(m_deviationLabel));
    m_deviationLabel->SetMinSize(m_deviationLabel->GetBestSize());
    m_deviationLabel->SetLabel(shown);
}

void TempoFrame::FitWindow()
{
    // The narrowest window, in pixels of the screen it is on: a 250-pixel window at 96 DPI
    // stays as large to the eye at any scaling (FromDIP changes nothing where the toolkit
    // scales by itself, as GTK does).
    SetSizeHints(FromDIP(kMinFrameWidth), -1);
    Layout();
    Fit();
    // wxGTK learns the size of the window manager's decorations only when the window is first
    // shown, and then keeps the outer size of a window that was merely fitted, taking the title
    // bar's height out of the client area. Stating the fitted client size keeps the client
    // area instead, so the contents are never squashed.
    SetClientSize(GetClientSize());
}

void TempoFrame::OnDpiChanged(wxDPIChangedEvent&)
{
    // Moved to a screen of another scaling, the window has had its fonts scaled by the
    // library, but the sizes fitted to the widest values were measured in the old ones and
    // would cut them: measure again and fit the window, which keeps its centre. Handling the
    // event tells the library that the window has sized itself.
    const wxPoint centre = GetRect().GetPosition() + GetSize() / 2;
    SizeTempoReadout();
    SizeDeviationReadout();
    m_sigmaLabel->SetMinSize(wxDefaultSize);
    m_sigmaLabel->SetInitialSize();
    // The toolkit measures the tap button in its bold font by now.
    m_tapButton->SetMinSize(wxDefaultSize);
    m_tapButton->SetMinSize(m_tapButton->GetBestSize());
    FitWindow();
    Move(centre - GetSize() / 2);
}

void TempoFrame::ResetMeasures()
{
    m_tempo.ResetMeasures();
}

void TempoFrame::EraseLastMeasure()
{
    m_tempo.EraseLastMeasure(m_movingAverageBox->GetValue());
}

void TempoFrame::RecordTap()
{
    // The tap happened when the button went down, not now that its click arrives.
    m_tempo.RecordTap(m_pressTimer.TakePressTime(), m_movingAverageBox->GetValue());
}

void TempoFrame::ComputeStatistics()
{
    m_tempo.ComputeStatistics(m_movingAverageBox->GetValue());
}

wxColour TempoFrame::ReadoutBackground(double deviation)
{
    if (deviation > 0.0 && deviation <= TapRecorder::kSteadyBound)
        return *wxGREEN;
    if (!(deviation >= kScatteredDeviation)) // a deviation that is not a number lands here
        return wxNullColour;
    return *wxRED;
}

wxString TempoFrame::TitleFor(double steadyTempo)
{
    if (steadyTempo > 0.0)
        return wxString::Format("Pulsovar = %.1f", steadyTempo);
    return "Pulsovar in the mix";
}

void TempoFrame::RefreshReadouts()
{
    m_tempoLabel->SetBackgroundColour(ReadoutBackground(m_tempo.Deviation()));
    m_tempoLabel->SetLabel(wxString::Format("%.1f bpm", m_tempo.Mean()));
    m_tempoLabel->SetToolTip(wxString::Format("%d mesures", m_tempo.SampleCount()));
    m_deviationLabel->SetLabel(wxString::Format("%.1f bpm", m_tempo.Deviation()));
    SetTitle(TitleFor(m_tempo.SteadyTempo()));
}

void TempoFrame::OnButton(wxCommandEvent& event)
{
    switch (event.GetId())
    {
    case ID_TAP:
        RecordTap();
        RefreshReadouts();
        break;
    case ID_RESET:
        AskResetOrErase();
        break;
    default:
        event.Skip();
    }
}

void TempoFrame::AskResetOrErase()
{
    wxMessageDialog question(this,
                             wxString::FromUTF8("Cliquez sur :\n- OUI pour tout réinitialiser\n- "
                                                "NON pour effacer le dernier point de mesure"),
                             "Confirmation", wxYES_NO | wxICON_QUESTION);
    // The question names its answers OUI and NON: the buttons must say so in any language.
    question.SetYesNoLabels("&Oui", "&Non");
    switch (question.ShowModal())
    {
    case wxID_YES:
        ResetMeasures();
        break;
    case wxID_NO:
        EraseLastMeasure();
        break;
    default:
        return; // dismissed: nothing changes, not even the focus
    }
    RefreshReadouts();
    m_tapButton->SetFocus();
}

void TempoFrame::OnCheckBox(wxCommandEvent& event)
{
    event.Skip();
    ComputeStatistics();
    RefreshReadouts();
}
