// HID devices, standing in for the Windows HID and SetupAPI calls: enumerate interfaces with their
// top-level usage (read from descriptors without opening devices), open one by path, and read
// input reports without blocking.
// Contract only; hid_hidapi.cpp implements it over hidapi's hidraw backend, and tests link a fake.
#pragma once

struct HidHandle;

constexpr int HID_PATH_SIZE = 256;

struct HidInterfaceInfo {
  char path[HID_PATH_SIZE];
  unsigned short usage_page;
  unsigned short usage;
};

// Fills at most max entries, each path once; returns how many interfaces there are (may exceed max).
int hid_enumerate_interfaces(HidInterfaceInfo* interfaces, int max);
// Null when the device cannot be opened (for example no permission on its hidraw node).
HidHandle* hid_open_interface(const char* path);
// One waiting input report (report id first); 0 when none is waiting, -1 on error. Never blocks.
int hid_read_report(HidHandle* handle, unsigned char* buffer, int length);
void hid_close_interface(HidHandle* handle);
