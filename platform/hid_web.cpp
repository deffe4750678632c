// A web page sees no HID devices: the camera-path recorder finds no controller there.
// Leans on platform/hid.h only.
#include "platform/hid.h"

int hid_enumerate_interfaces(HidInterfaceInfo*, int) { return 0; }

HidHandle* hid_open_interface(const char*) { return nullptr; }

int hid_read_report(HidHandle*, unsigned char*, int) { return -1; }

void hid_close_interface(HidHandle*) {}
