// Process entry: the display settings, which the run owns, come from the command line and the
// setup dialog and are handed to the show.
// Leans on app/app.h for the whole run.
#include "app/app.h"
#include "core/display_settings.h"

int main(int argc, char** argv) {
  DisplaySettings display;
  app_startup(argc, argv, &display);
  run_show(&display);
  app_shutdown();
  return 0;
}
