/*
 * Generates the program's entry point, which creates and runs a TempoApp.
 */
#include "TempoApp.h"

wxIMPLEMENT_APP(TempoApp);
