// The six-axis "3d controller" that steers the camera-path recorder: found among the HID
// interfaces by its usage (generic desktop, multi-axis controller), read without blocking.
// Leans on platform/hid.h and core/errors.h.
#pragma once

#include "platform/hid.h"

constexpr int HID_DEVICE_TABLE_SIZE = 10;
constexpr int CONTROLLER_REPORT_SIZE = 7;
constexpr int HID_REPORT_BUFFER_SIZE = 64;

struct HidDevice {
  char path[HID_PATH_SIZE];
  HidHandle* handle;  // null when not open
  unsigned short usage_page;
  unsigned short usage;
  unsigned char report[HID_REPORT_BUFFER_SIZE];
  int translation_seen;
  int rotation_seen;
  int translation[3];
  int rotation[3];
};

extern HidDevice hid_devices[HID_DEVICE_TABLE_SIZE];
extern int hid_device_count;
extern HidDevice* controllers[HID_DEVICE_TABLE_SIZE];
extern int controller_count;

// Opens every interface whose usage is page 1, usage 8; "didn't find any suitable 3d controller"
// when there is none.
void hid_open_devices();
// The newest translation and rotation in the program's y-up axes, once both kinds of report have
// been seen; zero vectors when nothing arrived during the call or no controller is open.
void read_controller(float translation[3], float rotation[3]);
void hid_close_devices();
// Stores one input report into the device; returns 1 when it was a 7-byte translation or rotation.
int parse_controller_report(HidDevice* device, const unsigned char* report, int length);
