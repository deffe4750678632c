// Fake of platform/hid.h: linked instead of the hidapi layer, so the controller logic above it
// runs for real against scripted devices.
#include "fake_hid.h"

#include <cstdio>
#include <cstring>

// Answers the HID calls from three global vectors: tests fill the interfaces and the report queue,
// and read back which paths were opened. Reports are taken from the front and belong to no
// particular device.
std::vector<FakeInterface> fake_interfaces;
std::vector<std::vector<unsigned char>> fake_reports;
std::vector<std::string> fake_opened;

struct HidHandle {
  int unused;
};

namespace {
// Every successful open returns this one object; its address merely has to be non-null.
HidHandle fake_handle;
}

int hid_enumerate_interfaces(HidInterfaceInfo* interfaces, int max) {
  int count = static_cast<int>(fake_interfaces.size());
  for (int i = 0; i < count && i < max; i++) {
    snprintf(interfaces[i].path, sizeof interfaces[i].path, "%s", fake_interfaces[i].path.c_str());
    interfaces[i].usage_page = fake_interfaces[i].usage_page;
    interfaces[i].usage = fake_interfaces[i].usage;
  }
  // The full count is returned even when it exceeds max, though at most max entries are filled.
  return count;
}

HidHandle* hid_open_interface(const char* path) {
  for (const FakeInterface& entry : fake_interfaces)
    if (entry.path == path && entry.opens) {
      fake_opened.push_back(path);
      return &fake_handle;
    }
  return nullptr;
}

int hid_read_report(HidHandle*, unsigned char* buffer, int length) {
  // An empty queue reads as 0 bytes, meaning no report.
  if (fake_reports.empty()) return 0;
  std::vector<unsigned char> report = fake_reports.front();
  fake_reports.erase(fake_reports.begin());
  // A report longer than the buffer is cut, and its remainder is lost because the entry has
  // already left the queue.
  int size = static_cast<int>(report.size()) < length ? static_cast<int>(report.size()) : length;
  memcpy(buffer, report.data(), size);
  return size;
}

void hid_close_interface(HidHandle*) {}
