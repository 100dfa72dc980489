#ifndef PULSOVAR_LIBRARY_TEXTS_H
#define PULSOVAR_LIBRARY_TEXTS_H

// Makes the library speak French too, whatever the user's language: the captions of its
// message boxes, the About box's title, its stock button labels and its command-line usage, as
// the program's own texts are French. Only the translations change, not the C library's locale,
// which would also write the readouts' decimals with a comma. Where the library's French
// catalogue is missing, its texts simply stay English; nothing is reported.
void UseFrenchLibraryTexts();

#endif
