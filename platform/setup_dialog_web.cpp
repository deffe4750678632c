// In a web page the setup page (web/index.html) asks the choices and starts the program with them
// as options: there is no dialog window to show.
// Leans on platform/setup_dialog.h only.
#include "platform/setup_dialog.h"

int setup_dialog_init() { return 0; }

int setup_dialog_show(const SetupDialogContent*, SetupDialogChoice*) { return SETUP_DIALOG_EXIT; }
