// Error and warning boxes as a message on the page, and in the browser's console.
// Leans on the page's showMessage (web/index.js) where it has one.
#include "platform/message_box.h"

#include <emscripten.h>

#include <cstdio>

void message_box_show(int kind, const char* caption, const char* text) {
  fprintf(stderr, "%s: %s\n", caption, text);
  EM_ASM(
      {
        var text = UTF8ToString($1) + ': ' + UTF8ToString($2);
        console.error(text);
        if (Module.showMessage) Module.showMessage($0, text);
      },
      kind == MESSAGE_BOX_ERROR, caption, text);
}
