/*
 * Defines the one table in which the window tests look up their expected texts.
 */
#include "WindowTexts.h"

// KEYBOARD_ORDER lists names of other entries, split at spaces and looked up in turn. A text must
// hold no apostrophe: WindowTextsFileTest rejects such a line.
const std::map<std::string, std::string> kWindowTexts = {
    {"TITLE", "Pulsovar in the mix"},
    {"STEADY_TITLE_START", "Pulsovar = "},
    {"RESET_LABEL", "RàZ"},
    {"TAP_LABEL", "Boum !"},
    {"MOVING_AVERAGE_NAME", "Déplacement de moyenne (recommandé)"},
    {"SIGMA_LABEL", "σ ="},
    {"SIGMA_LABEL_MSW", "s ="},
    {"SIGMA_NAME", "σ ="},
    {"READOUT_AT_START", "0.0 bpm"},
    {"KEYBOARD_ORDER", "RESET_LABEL MOVING_AVERAGE_NAME TAP_LABEL"},
    {"ABOUT_TITLE", "À propos de Pulsovar in the mix"},
    {"ABOUT_TITLE_WITHOUT_CATALOGUE", "About Pulsovar in the mix"},
    {"QUESTION_TITLE", "Confirmation"},
    {"QUESTION_YES", "Oui"},
    {"QUESTION_YES_KEY", "Alt+O"},
    {"QUESTION_NO", "Non"},
    {"QUESTION_NO_KEY", "Alt+N"},
};
