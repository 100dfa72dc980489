#ifndef PULSOVAR_TEMPO_APP_H
#define PULSOVAR_TEMPO_APP_H

#include <wx/app.h>

class TempoFrame;

class TempoApp : public wxApp
{
public:
    bool Initialize(int& argc, wxChar** argv) override;
    bool OnInit() override;

private:
    TempoFrame* m_frame = nullptr; // owned by the library, which deletes it on close
};

#endif
