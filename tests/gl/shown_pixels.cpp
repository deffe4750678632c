// Reads the demo window's pixels from the X server, found by its caption.
// Leans on Xlib.
#include "shown_pixels.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstring>

namespace {

// Searches the X window tree depth first from the root, parents before children, for a window
// whose caption matches exactly, then fetches one pixel of it as a 1x1 image. Each call opens and
// closes its own display connection, so nothing carries over between calls.
bool has_caption(Display* display, Window window) {
  char* name = nullptr;
  bool match = XFetchName(display, window, &name) && name && std::strcmp(name, "VORX: Umbrafold") == 0;
  if (name) XFree(name);
  return match;
}

Window find_window(Display* display, Window parent) {
  if (has_caption(display, parent)) return parent;
  Window root = 0, up = 0, *children = nullptr;
  unsigned int count = 0;
  Window found = 0;
  if (!XQueryTree(display, parent, &root, &up, &children, &count)) return 0;
  for (unsigned int i = 0; i < count && !found; i++) found = find_window(display, children[i]);
  // XQueryTree allocates the child list, so it is freed here whether or not a match ended the loop
  // early.
  if (children) XFree(children);
  return found;
}

}  // namespace

bool shown_pixel(int x, int y, Rgba* out) {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return false;
  Window window = find_window(display, DefaultRootWindow(display));
  XWindowAttributes attributes = {};
  bool ok = window && XGetWindowAttributes(display, window, &attributes);
  // X counts rows from the top, so y is flipped: in a window 768 high, y = 0 reads row 767.
  XImage* image = ok ? XGetImage(display, window, x, attributes.height - 1 - y, 1, 1, AllPlanes, ZPixmap) : nullptr;
  if (image) {
    unsigned long pixel = XGetPixel(image, 0, 0);
    *out = {static_cast<int>((pixel >> 16) & 0xFF), static_cast<int>((pixel >> 8) & 0xFF),
            static_cast<int>(pixel & 0xFF), 255};
    XDestroyImage(image);
  }
  XCloseDisplay(display);
  return image != nullptr;
}
