// Process entry: the program ignores its arguments and takes its settings from the setup dialog.
// Leans on app/app.h for the whole run.
#include "app/app.h"

int main() {
  app_startup();
  run_show();
  app_shutdown();
  return 0;
}
