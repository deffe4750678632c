// Error and warning boxes as GTK message dialogs in the program's own process, echoed to stderr
// first. Leans on GTK 3 (started on demand) and on the video layer to know when nothing is shown.
#include "platform/message_box.h"

#include "platform/gtk_loop.h"
#include "platform/video.h"

#include <gtk/gtk.h>

#include <cstdio>

namespace {

// The box as its wait sees it: answered by a response, and gone once GTK destroyed it, which a
// dialog can do by itself when it is closed (Escape, the window manager's close).
struct BoxWait {
  GtkWidget* box;
  int answered;
};

void on_response(GtkDialog*, gint, gpointer data) { static_cast<BoxWait*>(data)->answered = 1; }

void on_destroy(GtkWidget*, gpointer data) {
  BoxWait* state = static_cast<BoxWait*>(data);
  state->box = nullptr;
  state->answered = 1;
}

// GTK's message dialogs no longer draw their kind's icon; the box shows it beside the text, as a
// desktop's error and warning boxes do, and names it as the window's icon.
void add_icon(GtkWidget* box, const char* icon_name) {
  GtkWidget* row = gtk_widget_get_parent(gtk_message_dialog_get_message_area(GTK_MESSAGE_DIALOG(box)));
  GtkWidget* image = gtk_image_new_from_icon_name(icon_name, GTK_ICON_SIZE_DIALOG);
  gtk_widget_set_valign(image, GTK_ALIGN_START);
  gtk_box_pack_start(GTK_BOX(row), image, FALSE, FALSE, 0);
  gtk_box_reorder_child(GTK_BOX(row), image, 0);
  gtk_window_set_icon_name(GTK_WINDOW(box), icon_name);
}

void report_not_shown(const char* caption, const char* reason) {
  fprintf(stderr, "%s: the message box could not be shown: %s\n", caption, reason);
  fflush(stderr);
}

}  // namespace

void message_box_show(int kind, const char* caption, const char* text) {
  fprintf(stderr, "%s: %s\n", caption, text);
  fflush(stderr);
  // Nobody could answer a box under a driver that shows nothing: the line on stderr is the report.
  if (video_is_headless()) return;
  // A box that cannot be shown must not pass for one the user dismissed.
  if (!gtk_start()) {
    report_not_shown(caption, "cannot open a display");
    return;
  }
  int error = kind == MESSAGE_BOX_ERROR;
  GtkWidget* box = gtk_message_dialog_new(nullptr, GTK_DIALOG_MODAL, error ? GTK_MESSAGE_ERROR : GTK_MESSAGE_WARNING,
                                          GTK_BUTTONS_OK, "%s", text);
  gtk_window_set_title(GTK_WINDOW(box), caption);
  add_icon(box, error ? "dialog-error" : "dialog-warning");
  gtk_window_set_position(GTK_WINDOW(box), GTK_WIN_POS_CENTER);
  // Above a full-screen demo window, which would otherwise hide the box that waits for the user.
  gtk_window_set_keep_above(GTK_WINDOW(box), TRUE);
  BoxWait state = {box, 0};
  g_signal_connect(box, "response", G_CALLBACK(on_response), &state);
  g_signal_connect(box, "destroy", G_CALLBACK(on_destroy), &state);
  gtk_widget_show_all(box);
  // Ctrl+C or SIGTERM leaves the box as its OK would.
  while (!state.answered && gtk_iterate_unless_quit()) {
  }
  // Destroyed once, whichever way it closed.
  if (state.box) gtk_widget_destroy(state.box);
  // The box leaves the screen now, not at the next toolkit event, which may never come.
  gdk_display_sync(gdk_display_get_default());
  gtk_drain_events();
}
