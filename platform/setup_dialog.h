// The setup dialog's window: what the toolkit-free dialog core needs from a desktop toolkit.
// Contract only; setup_dialog_gtk.cpp implements it over GTK 3. No toolkit type crosses this header.
//
// Guarantees:
// - setup_dialog_init starts the toolkit and says whether it can show windows (0: no display).
// - setup_dialog_show, after a successful init, shows the content in a modal, centred,
//   always-on-top window without a close box or resize frame: the banner picture at (2, 2) at its
//   own size, the two lists, the check boxes, the Exit and Run buttons. It blocks until Run or Exit.
// - Enter anywhere in the window presses Run; Escape and the window manager's close request do
//   nothing. A window destroyed from outside, Ctrl+C and SIGTERM count as Exit.
// - Each list starts with its `selected` line selected; on Run the choice holds the item data of
//   the selected line of each list (or no selection) and the check-box states.
// - Until the user picks an aspect (content->aspect_picked 0, and no line of the aspect list chosen
//   by key or mouse), selecting a mode line selects its aspect_line in the aspect list; a picked
//   aspect stays whatever mode line is selected afterwards.
// - Toolkit steps that fail are handed to content->report_failure and the dialog goes on.
// - When it returns, the window is destroyed and the toolkit's pending events are handled, so
//   another toolkit can open windows next.
#pragma once

#include <cstddef>

constexpr int SETUP_LINE_SIZE = 96;

enum SetupDialogListId { SETUP_LIST_MODES, SETUP_LIST_ASPECTS, SETUP_LIST_COUNT };
enum SetupDialogCheckId { SETUP_CHECK_FULLSCREEN, SETUP_CHECK_LOOP, SETUP_CHECK_ANTIALIAS, SETUP_CHECK_COUNT };
enum SetupDialogResult { SETUP_DIALOG_EXIT = 0, SETUP_DIALOG_RUN = 1 };
// Toolkit steps that can fail.
enum SetupDialogFailure { SETUP_FAILURE_BANNER_LOAD, SETUP_FAILURE_BANNER_PAINT };

struct SetupDialogLine {
  char text[SETUP_LINE_SIZE];
  int data;         // item data handed back on Run
  int aspect_line;  // a mode line's aspect: the aspect list's line that goes with it
};

struct SetupDialogList {
  const SetupDialogLine* lines;
  int count;
  int selected;  // line selected at the start; -1 = none
};

struct SetupDialogContent {
  const char* caption;
  const unsigned char* banner;  // a picture file held in memory (BMP)
  size_t banner_size;
  SetupDialogList lists[SETUP_LIST_COUNT];
  int aspect_picked;  // 1: the aspect list's selection is the user's own from the start
  const char* check_labels[SETUP_CHECK_COUNT];
  int checked[SETUP_CHECK_COUNT];
  const char* exit_label;
  const char* run_label;
  void (*report_failure)(int failure);
};

struct SetupDialogChoice {
  int has_selection[SETUP_LIST_COUNT];
  int selected_data[SETUP_LIST_COUNT];
  int checked[SETUP_CHECK_COUNT];
};

int setup_dialog_init();
// Runs the dialog; on SETUP_DIALOG_RUN the choice is filled.
int setup_dialog_show(const SetupDialogContent* content, SetupDialogChoice* choice);
