// HID interfaces over hidapi's hidraw backend: enumeration, open by path, non-blocking reads.
// Leans on hidapi; hid_init runs lazily on first use.
#include "platform/hid.h"

#include <hidapi/hidapi.h>

#include <cstdio>
#include <cstring>

// Enumeration copies hidapi's list into the caller's array; a path from it opens a HidHandle,
// which owns its hid_device until hid_close_interface closes and frees both.
struct HidHandle {
  hid_device* device;
};

namespace {

bool already_listed(const HidInterfaceInfo* interfaces, int count, const char* path) {
  for (int i = 0; i < count; i++)
    if (strcmp(interfaces[i].path, path) == 0) return true;
  return false;
}

}  // namespace

int hid_enumerate_interfaces(HidInterfaceInfo* interfaces, int max) {
  if (hid_init() != 0) return 0;
  // Zero for both vendor and product matches every device.
  hid_device_info* list = hid_enumerate(0, 0);
  int count = 0;
  int stored = 0;
  for (hid_device_info* entry = list; entry; entry = entry->next) {
    // hidapi can list one path once per usage; the first entry's usage is kept.
    if (already_listed(interfaces, stored, entry->path)) continue;
    count++;
    // Counting goes on when the array is full: max 2 with three distinct paths stores two and
    // returns 3.
    if (stored >= max) continue;
    HidInterfaceInfo& info = interfaces[stored++];
    snprintf(info.path, sizeof info.path, "%s", entry->path);
    info.usage_page = entry->usage_page;
    info.usage = entry->usage;
  }
  hid_free_enumeration(list);
  return count;
}

HidHandle* hid_open_interface(const char* path) {
  if (hid_init() != 0) return nullptr;
  hid_device* device = hid_open_path(path);
  if (!device) return nullptr;
  // Otherwise hid_read would wait for a report.
  hid_set_nonblocking(device, 1);
  return new HidHandle{device};
}

int hid_read_report(HidHandle* handle, unsigned char* buffer, int length) {
  return hid_read(handle->device, buffer, length);
}

void hid_close_interface(HidHandle* handle) {
  if (!handle) return;
  hid_close(handle->device);
  delete handle;
}
