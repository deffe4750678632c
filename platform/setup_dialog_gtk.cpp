// The setup dialog's window over GTK 3: widgets built from the content, a local loop until Run or
// Exit, then the window destroyed and GTK's events drained. Leans on GTK 3 and GdkPixbuf.
#include "platform/setup_dialog.h"

#include "platform/gtk_loop.h"

#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <cmath>

namespace {

constexpr int RUNNING = -1;
constexpr int BANNER_MARGIN = 2;
constexpr int ITEM_TEXT_COLUMN = 0;
constexpr int ITEM_DATA_COLUMN = 1;

struct DialogState {
  const SetupDialogContent* content;
  SetupDialogChoice* choice;
  GtkWidget* window;
  GtkWidget* lists[SETUP_LIST_COUNT];
  GtkWidget* checks[SETUP_CHECK_COUNT];
  GtkWidget* run_button;
  GdkPixbuf* banner;
  int paint_failure_reported;
  int aspect_picked;     // the user chose an aspect: it no longer follows the mode list
  int following;         // the aspect list is being moved to follow the mode list, not by the user
  int result;
};

// The layout keeps the original template's arrangement in dialog units, converted at the metrics
// of an 8-point font at 96 dpi; GTK widgets may grow beyond these sizes to show themselves whole.
int dlu_x(int units) { return static_cast<int>(std::lround(units * 1.5)); }
int dlu_y(int units) { return static_cast<int>(std::lround(units * 1.625)); }

GdkPixbuf* load_banner(const SetupDialogContent* content) {
  GInputStream* stream = g_memory_input_stream_new_from_data(content->banner, content->banner_size, nullptr);
  GError* error = nullptr;
  GdkPixbuf* banner = gdk_pixbuf_new_from_stream(stream, nullptr, &error);
  g_object_unref(stream);
  if (!banner) {
    g_error_free(error);
    content->report_failure(SETUP_FAILURE_BANNER_LOAD);
  }
  return banner;
}

gboolean draw_banner(GtkWidget*, cairo_t* cr, gpointer data) {
  DialogState* state = static_cast<DialogState*>(data);
  if (!state->banner) return FALSE;
  gdk_cairo_set_source_pixbuf(cr, state->banner, 0, 0);
  cairo_paint(cr);
  // A failed paint fails again on every repaint, and each report would uncover the window again.
  if (cairo_status(cr) != CAIRO_STATUS_SUCCESS && !state->paint_failure_reported) {
    state->paint_failure_reported = 1;
    state->content->report_failure(SETUP_FAILURE_BANNER_PAINT);
  }
  return FALSE;
}

GtkWidget* banner_area(DialogState* state) {
  GtkWidget* area = gtk_drawing_area_new();
  if (state->banner)
    gtk_widget_set_size_request(area, gdk_pixbuf_get_width(state->banner), gdk_pixbuf_get_height(state->banner));
  gtk_widget_set_halign(area, GTK_ALIGN_START);
  gtk_widget_set_margin_start(area, BANNER_MARGIN);
  gtk_widget_set_margin_top(area, BANNER_MARGIN);
  g_signal_connect(area, "draw", G_CALLBACK(draw_banner), state);
  return area;
}

int selected_line(GtkWidget* view) {
  GtkTreeModel* model;
  GtkTreeIter iter;
  if (!gtk_tree_selection_get_selected(gtk_tree_view_get_selection(GTK_TREE_VIEW(view)), &model, &iter)) return -1;
  GtkTreePath* path = gtk_tree_model_get_path(model, &iter);
  int line = gtk_tree_path_get_indices(path)[0];
  gtk_tree_path_free(path);
  return line;
}

void select_line(GtkWidget* view, int line) {
  GtkTreePath* path = gtk_tree_path_new_from_indices(line, -1);
  gtk_tree_view_set_cursor(GTK_TREE_VIEW(view), path, nullptr, FALSE);
  gtk_tree_path_free(path);
}

GtkWidget* list_view(const SetupDialogList* list) {
  GtkListStore* store = gtk_list_store_new(2, G_TYPE_STRING, G_TYPE_INT);
  for (int i = 0; i < list->count; i++)
    gtk_list_store_insert_with_values(store, nullptr, -1, ITEM_TEXT_COLUMN, list->lines[i].text,
                                      ITEM_DATA_COLUMN, list->lines[i].data, -1);
  GtkWidget* view = gtk_tree_view_new_with_model(GTK_TREE_MODEL(store));
  g_object_unref(store);
  gtk_tree_view_insert_column_with_attributes(GTK_TREE_VIEW(view), -1, "", gtk_cell_renderer_text_new(), "text",
                                              ITEM_TEXT_COLUMN, nullptr);
  gtk_tree_view_set_headers_visible(GTK_TREE_VIEW(view), FALSE);
  // Typing must not open a search box: Enter belongs to Run, Escape to nothing.
  gtk_tree_view_set_enable_search(GTK_TREE_VIEW(view), FALSE);
  gtk_tree_selection_set_mode(gtk_tree_view_get_selection(GTK_TREE_VIEW(view)), GTK_SELECTION_BROWSE);
  if (list->selected >= 0 && list->selected < list->count) select_line(view, list->selected);
  return view;
}

// The mode list scrolls; the short aspect list shows all its lines. Both have a sunken edge.
GtkWidget* list_frame(GtkWidget* view, int scrolls, int width_dlu, int height_dlu) {
  GtkWidget* frame;
  if (scrolls) {
    frame = gtk_scrolled_window_new(nullptr, nullptr);
    gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(frame), GTK_POLICY_NEVER, GTK_POLICY_AUTOMATIC);
    gtk_scrolled_window_set_shadow_type(GTK_SCROLLED_WINDOW(frame), GTK_SHADOW_IN);
  } else {
    frame = gtk_frame_new(nullptr);
    gtk_frame_set_shadow_type(GTK_FRAME(frame), GTK_SHADOW_IN);
  }
  gtk_container_add(GTK_CONTAINER(frame), view);
  gtk_widget_set_size_request(frame, dlu_x(width_dlu), dlu_y(height_dlu));
  return frame;
}

// The aspect goes with the mode line (the desktop's own line knows its monitor's shape) until the
// user picks one.
void on_mode_selected(GtkTreeSelection*, gpointer data) {
  DialogState* state = static_cast<DialogState*>(data);
  const SetupDialogList* modes = &state->content->lists[SETUP_LIST_MODES];
  int line = selected_line(state->lists[SETUP_LIST_MODES]);
  if (state->aspect_picked || line < 0 || line >= modes->count) return;
  int aspect = modes->lines[line].aspect_line;
  if (aspect < 0 || aspect >= state->content->lists[SETUP_LIST_ASPECTS].count) return;
  if (selected_line(state->lists[SETUP_LIST_ASPECTS]) == aspect) return;
  state->following = 1;
  select_line(state->lists[SETUP_LIST_ASPECTS], aspect);
  state->following = 0;
}

void on_aspect_selected(GtkTreeSelection*, gpointer data) {
  DialogState* state = static_cast<DialogState*>(data);
  if (!state->following) state->aspect_picked = 1;
}

// A click on the aspect that stands selected changes nothing in the list, but it is a choice.
gboolean on_aspect_clicked(GtkWidget*, GdkEventButton*, gpointer data) {
  static_cast<DialogState*>(data)->aspect_picked = 1;
  return FALSE;
}

void read_choice(DialogState* state) {
  SetupDialogChoice* choice = state->choice;
  for (int i = 0; i < SETUP_LIST_COUNT; i++) {
    GtkTreeModel* model;
    GtkTreeIter iter;
    GtkTreeSelection* selection = gtk_tree_view_get_selection(GTK_TREE_VIEW(state->lists[i]));
    choice->has_selection[i] = gtk_tree_selection_get_selected(selection, &model, &iter);
    if (choice->has_selection[i]) gtk_tree_model_get(model, &iter, ITEM_DATA_COLUMN, &choice->selected_data[i], -1);
  }
  for (int i = 0; i < SETUP_CHECK_COUNT; i++)
    choice->checked[i] = gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(state->checks[i]));
}

void on_run(GtkButton*, gpointer data) {
  DialogState* state = static_cast<DialogState*>(data);
  if (state->result != RUNNING) return;
  read_choice(state);
  state->result = SETUP_DIALOG_RUN;
}

void on_exit(GtkButton*, gpointer data) {
  DialogState* state = static_cast<DialogState*>(data);
  if (state->result == RUNNING) state->result = SETUP_DIALOG_EXIT;
}

void on_destroy(GtkWidget*, gpointer data) {
  DialogState* state = static_cast<DialogState*>(data);
  state->window = nullptr;
  if (state->result == RUNNING) state->result = SETUP_DIALOG_EXIT;
}

// Runs before the focused widget sees the key: Enter anywhere is Run, and Escape (which would
// close a GTK dialog or act on a focused widget) does nothing.
gboolean on_key(GtkWidget*, GdkEventKey* event, gpointer data) {
  DialogState* state = static_cast<DialogState*>(data);
  switch (event->keyval) {
    case GDK_KEY_Return:
    case GDK_KEY_KP_Enter:
    case GDK_KEY_ISO_Enter:
      gtk_button_clicked(GTK_BUTTON(state->run_button));
      return TRUE;
    case GDK_KEY_Escape:
      return TRUE;
    default:
      return FALSE;
  }
}

GtkWidget* push_button(const char* label, GCallback handler, DialogState* state) {
  GtkWidget* button = gtk_button_new_with_label(label);
  gtk_widget_set_size_request(button, dlu_x(34), -1);
  g_signal_connect(button, "clicked", handler, state);
  return button;
}

// The row under the lists: the check boxes from the left, Exit at the mode list's right edge.
GtkWidget* option_row(DialogState* state, GtkWidget* exit_button) {
  GtkWidget* row = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, dlu_x(4));
  gtk_widget_set_margin_start(row, dlu_x(4));
  for (int i = 0; i < SETUP_CHECK_COUNT; i++) {
    state->checks[i] = gtk_check_button_new_with_label(state->content->check_labels[i]);
    gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(state->checks[i]), state->content->checked[i]);
    gtk_box_pack_start(GTK_BOX(row), state->checks[i], FALSE, FALSE, 0);
  }
  gtk_box_pack_end(GTK_BOX(row), exit_button, FALSE, FALSE, 0);
  return row;
}

GtkWidget* control_grid(DialogState* state) {
  const SetupDialogContent* content = state->content;
  GtkWidget* grid = gtk_grid_new();
  gtk_grid_set_column_spacing(GTK_GRID(grid), dlu_x(4));
  gtk_grid_set_row_spacing(GTK_GRID(grid), dlu_y(4));
  gtk_widget_set_margin_start(grid, dlu_x(2));
  gtk_widget_set_margin_end(grid, dlu_x(2));
  gtk_widget_set_margin_top(grid, BANNER_MARGIN);
  gtk_widget_set_margin_bottom(grid, dlu_y(2));
  for (int i = 0; i < SETUP_LIST_COUNT; i++) state->lists[i] = list_view(&content->lists[i]);
  g_signal_connect(gtk_tree_view_get_selection(GTK_TREE_VIEW(state->lists[SETUP_LIST_MODES])), "changed",
                   G_CALLBACK(on_mode_selected), state);
  g_signal_connect(gtk_tree_view_get_selection(GTK_TREE_VIEW(state->lists[SETUP_LIST_ASPECTS])), "changed",
                   G_CALLBACK(on_aspect_selected), state);
  g_signal_connect(state->lists[SETUP_LIST_ASPECTS], "button-press-event", G_CALLBACK(on_aspect_clicked), state);
  GtkWidget* modes = list_frame(state->lists[SETUP_LIST_MODES], 1, 174, 37);
  gtk_widget_set_hexpand(modes, TRUE);
  gtk_grid_attach(GTK_GRID(grid), modes, 0, 0, 1, 1);
  gtk_grid_attach(GTK_GRID(grid), list_frame(state->lists[SETUP_LIST_ASPECTS], 0, 34, 37), 1, 0, 1, 1);
  GtkWidget* exit_button = push_button(content->exit_label, G_CALLBACK(on_exit), state);
  state->run_button = push_button(content->run_label, G_CALLBACK(on_run), state);
  gtk_grid_attach(GTK_GRID(grid), option_row(state, exit_button), 0, 1, 1, 1);
  gtk_grid_attach(GTK_GRID(grid), state->run_button, 1, 1, 1, 1);
  return grid;
}

GtkWidget* dialog_window(DialogState* state) {
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(window), state->content->caption);
  gtk_window_set_type_hint(GTK_WINDOW(window), GDK_WINDOW_TYPE_HINT_DIALOG);
  gtk_window_set_modal(GTK_WINDOW(window), TRUE);
  gtk_window_set_position(GTK_WINDOW(window), GTK_WIN_POS_CENTER);
  gtk_window_set_keep_above(GTK_WINDOW(window), TRUE);
  gtk_window_set_deletable(GTK_WINDOW(window), FALSE);
  gtk_window_set_resizable(GTK_WINDOW(window), FALSE);
  gtk_window_set_skip_taskbar_hint(GTK_WINDOW(window), TRUE);
  GtkWidget* column = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
  gtk_box_pack_start(GTK_BOX(column), banner_area(state), FALSE, FALSE, 0);
  gtk_box_pack_start(GTK_BOX(column), control_grid(state), TRUE, TRUE, 0);
  gtk_container_add(GTK_CONTAINER(window), column);
  gtk_widget_set_can_default(state->run_button, TRUE);
  gtk_window_set_default(GTK_WINDOW(window), state->run_button);
  // A close request from the window manager is ignored like Escape; only a destroyed window exits.
  g_signal_connect(window, "delete-event", G_CALLBACK(gtk_true), nullptr);
  g_signal_connect(window, "destroy", G_CALLBACK(on_destroy), state);
  g_signal_connect(window, "key-press-event", G_CALLBACK(on_key), state);
  return window;
}

// A window destroyed by another client makes GTK's requests on it fail; that is an Exit, not a
// reason for GTK's X error handler to end the process.
void trap_x_errors(GdkDisplay* display) {
  if (GDK_IS_X11_DISPLAY(display)) gdk_x11_display_error_trap_push(display);
}

void release_x_errors(GdkDisplay* display) {
  if (GDK_IS_X11_DISPLAY(display)) gdk_x11_display_error_trap_pop_ignored(display);
}

}  // namespace

int setup_dialog_init() { return gtk_start(); }

int setup_dialog_show(const SetupDialogContent* content, SetupDialogChoice* choice) {
  DialogState state = {};
  state.content = content;
  state.choice = choice;
  state.result = RUNNING;
  state.aspect_picked = content->aspect_picked;
  state.banner = load_banner(content);
  GdkDisplay* display = gdk_display_get_default();
  trap_x_errors(display);
  state.window = dialog_window(&state);
  gtk_widget_show_all(state.window);
  // Keys go first to the mode list, as in a dialog whose first control takes the focus.
  gtk_widget_grab_focus(state.lists[SETUP_LIST_MODES]);
  // Ctrl+C or SIGTERM leaves the dialog as Exit does.
  while (state.result == RUNNING)
    if (!gtk_iterate_unless_quit()) state.result = SETUP_DIALOG_EXIT;
  if (state.window) gtk_widget_destroy(state.window);
  gdk_display_sync(display);
  gtk_drain_events();
  release_x_errors(display);
  if (state.banner) g_object_unref(state.banner);
  return state.result;
}
