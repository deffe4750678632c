// Six-axis controller input: enumerate HID interfaces, open only multi-axis controllers, drain
// their queued 7-byte reports every call and map the axes into the program's y-up space.
// Leans on platform/hid.h and core/errors.h.
#include "tools/controller.h"

#include "core/errors.h"

#include <cstdio>
#include <cstring>

// Keeps a table of opened devices and turns their raw reports into one translation and one
// rotation vector. hid_open_devices fills the table and must run first; read_controller then polls
// the first controller only, and hid_close_devices empties the table. The controllers array holds
// pointers into hid_devices and owns nothing. Each device remembers its latest axes between calls.
HidDevice hid_devices[HID_DEVICE_TABLE_SIZE];
int hid_device_count = 0;
HidDevice* controllers[HID_DEVICE_TABLE_SIZE];
int controller_count = 0;

namespace {

constexpr unsigned short USAGE_PAGE_GENERIC_DESKTOP = 1;
constexpr unsigned short USAGE_MULTI_AXIS_CONTROLLER = 8;
constexpr int ENUMERATION_LIMIT = 256;

// Low byte first; the cast to short restores the sign: 0x38, 0xFF is 65336 unsigned and becomes
// -200.
int signed16(const unsigned char* bytes) { return static_cast<short>(bytes[0] | (bytes[1] << 8)); }

// Only controllers are opened: other interfaces (keyboards, mice) are usually not readable by a
// normal user, and the recorder has no use for them.
bool is_controller(const HidInterfaceInfo& info) {
  return info.usage_page == USAGE_PAGE_GENERIC_DESKTOP && info.usage == USAGE_MULTI_AXIS_CONTROLLER;
}

void add_device(const HidInterfaceInfo& info) {
  HidDevice& device = hid_devices[hid_device_count];
  memset(&device, 0, sizeof device);
  memcpy(device.path, info.path, sizeof device.path);
  device.usage_page = info.usage_page;
  device.usage = info.usage;
  device.handle = hid_open_interface(info.path);
  if (!device.handle) fatal_errorf("Error opening file \"%s\"\n", info.path);
  hid_device_count += 1;
  if (hid_device_count == HID_DEVICE_TABLE_SIZE) {
    printf("overflow");
    hid_device_count = HID_DEVICE_TABLE_SIZE - 1;
  }
}

}  // namespace

void hid_open_devices() {
  static HidInterfaceInfo interfaces[ENUMERATION_LIMIT];
  int count = hid_enumerate_interfaces(interfaces, ENUMERATION_LIMIT);
  // Keeps the loop inside the array when more interfaces are reported than it can hold.
  if (count > ENUMERATION_LIMIT) count = ENUMERATION_LIMIT;
  for (int i = 0; i < count; i++)
    if (is_controller(interfaces[i])) add_device(interfaces[i]);
  for (int i = 0; i < hid_device_count; i++) controllers[controller_count++] = &hid_devices[i];
  if (controller_count == 0) fatal_error("didn't find any suitable 3d controller");
}

int parse_controller_report(HidDevice* device, const unsigned char* report, int length) {
  // Report id 1 carries translation and id 2 rotation; everything else leaves the device
  // unchanged.
  if (length != CONTROLLER_REPORT_SIZE || (report[0] != 1 && report[0] != 2)) return 0;
  int* axes = report[0] == 1 ? device->translation : device->rotation;
  // Byte 0 is the id, so the three axes start at bytes 1, 3 and 5.
  for (int i = 0; i < 3; i++) axes[i] = signed16(report + 1 + 2 * i);
  if (report[0] == 1) device->translation_seen = 1; else device->rotation_seen = 1;
  return 1;
}

void read_controller(float translation[3], float rotation[3]) {
  // Cleared first so that a call without new reports returns no motion instead of repeating the
  // last.
  for (int i = 0; i < 3; i++) translation[i] = rotation[i] = 0;
  if (controller_count == 0) return;
  HidDevice* device = controllers[0];
  for (;;) {
    int length = hid_read_report(device->handle, device->report, HID_REPORT_BUFFER_SIZE);
    if (length <= 0) return;
    parse_controller_report(device, device->report, length);
    // Keeps draining until both kinds have been stored once. The flags then stay set, so a report
    // of one kind is combined with the last stored values of the other.
    if (!device->translation_seen || !device->rotation_seen) continue;
    const int* t = device->translation;
    const int* r = device->rotation;
    translation[0] = t[0];
    // The device's y and z trade places, with signs changed to suit: a raw (1, 2, 3) gives
    // translation (1, -3, 2) and rotation (-1, 3, -2).
    translation[1] = -t[2];
    translation[2] = t[1];
    rotation[0] = -r[0];
    rotation[1] = r[2];
    rotation[2] = -r[1];
  }
}

void hid_close_devices() {
  for (int i = 0; i < hid_device_count; i++) {
    hid_close_interface(hid_devices[i].handle);
    hid_devices[i].handle = nullptr;
  }
  hid_device_count = 0;
  // With the count at zero, read_controller returns zeros and does not touch a closed handle.
  controller_count = 0;
}
