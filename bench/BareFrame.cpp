// The yardstick for start-up time and memory: a bare frame with the same six controls as
// Pulsovar's window, in the same state and fonts (the check box checked, the large bold
// readout), and nothing else: no tempo logic, face search, drop target, tooltips or icon.
#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

class BareFrameApp : public wxApp
{
public:
    bool OnInit() override
    {
        auto* frame = new wxFrame(nullptr, wxID_ANY, "Bare frame");
        auto* column = new wxBoxSizer(wxVERTICAL);
        auto* readout = new wxStaticText(frame, wxID_ANY, "0.0 bpm", wxDefaultPosition,
                                         wxDefaultSize, wxBORDER_SUNKEN | wxALIGN_CENTRE);
        readout->SetFont(wxFontInfo(28).Bold());
        column->Add(readout, 0, wxEXPAND | wxALL, 5);
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        row->Add(new wxButton(frame, wxID_ANY, wxString::FromUTF8("RàZ"), wxDefaultPosition,
                              wxDefaultSize, wxBU_EXACTFIT),
                 0, wxALL, 5);
        auto* box = new wxCheckBox(frame, wxID_ANY, wxEmptyString);
        box->SetValue(true);
        row->Add(box, 0, wxALL, 5);
        auto* tap = new wxButton(frame, wxID_ANY, "Boum !");
        tap->SetFont(tap->GetFont().Bold());
        row->Add(tap, 0, wxALL, 5);
        row->Add(new wxStaticText(frame, wxID_ANY, wxString::FromUTF8("σ =")), 0, wxALL, 5);
        row->Add(new wxStaticText(frame, wxID_ANY, "0.0 bpm"));
        column->Add(row);
        frame->SetSizerAndFit(column);
        frame->Show();
        return true;
    }
};

wxIMPLEMENT_APP(BareFrameApp);
