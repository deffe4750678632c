// Process entry: settings come from the command line and the setup dialog.
// Leans on app/app.h for the whole run.
#include "app/app.h"

int main(int argc, char** argv) {
  app_startup(argc, argv);
  run_show();
  app_shutdown();
  return 0;
}
