// A scripted HID layer for controller tests: interfaces to enumerate, which ones refuse to open,
// and the queue of input reports each read call hands out.
#pragma once

#include "platform/hid.h"

#include <string>
#include <vector>

struct FakeInterface {
  std::string path;
  unsigned short usage_page;
  unsigned short usage;
  bool opens;
};

extern std::vector<FakeInterface> fake_interfaces;
extern std::vector<std::vector<unsigned char>> fake_reports;
extern std::vector<std::string> fake_opened;
