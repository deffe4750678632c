// The controller logic over a fake HID layer: which interfaces are opened, report parsing, the
// rule that both kinds of report must have been seen, and the mapping into y-up axes.
#include "fake_hid.h"
#include "support/error_recorder.h"
#include "tools/controller.h"

#include <gtest/gtest.h>

namespace {

// Drives the controller code through the fake HID layer: the tests script interfaces and queued
// reports, call the open, read or parse functions, and check what was opened or which axis values
// came out. This helper builds the raw reports. The fixture's set-up closes devices and resets the
// script, since both live in globals shared by the tests.
std::vector<unsigned char> report(int id, int x, int y, int z, int size = 7) {
  std::vector<unsigned char> bytes(size, 0);
  bytes[0] = id;
  int values[3] = {x, y, z};
  // Values are 16-bit, low byte first, from byte 1 on: -300 becomes D4 FE. The bound drops a value
  // that does not fit, so size 6 loses z, while size 8 leaves a zero byte at the end.
  for (int i = 0; i < 3 && 2 + 2 * i < size; i++) {
    bytes[1 + 2 * i] = values[i] & 0xFF;
    bytes[2 + 2 * i] = (values[i] >> 8) & 0xFF;
  }
  return bytes;
}

struct ControllerTest : testing::Test {
  void SetUp() override {
    error_recorder_install();
    hid_close_devices();
    fake_interfaces = {{"/dev/hidraw0", 1, 6, false},   // a keyboard nobody may open
                       {"/dev/hidraw1", 1, 8, true},    // the controller
                       {"/dev/hidraw2", 12, 1, true}};  // consumer controls
    fake_reports.clear();
    fake_opened.clear();
  }
};

TEST_F(ControllerTest, OpensOnlyMultiAxisControllers) {
  hid_open_devices();
  EXPECT_TRUE(recorded_errors().empty());
  // The consumer control interface would have opened successfully and been listed, so its absence
  // shows that it was passed over.
  EXPECT_EQ(fake_opened, std::vector<std::string>{"/dev/hidraw1"});
  EXPECT_EQ(controller_count, 1);
}

TEST_F(ControllerTest, NoControllerIsFatal) {
  // Keeps just the keyboard entry, which does not qualify.
  fake_interfaces.resize(1);
  EXPECT_FATAL(hid_open_devices(), "didn't find any suitable 3d controller");
}

// Before any device is opened, the controller reads as still.
TEST_F(ControllerTest, NoControllerGivesZeroInput) {
  // Starting from 9 shows that the call writes the zeros itself.
  float t[3] = {9, 9, 9}, r[3] = {9, 9, 9};
  read_controller(t, r);
  for (int i = 0; i < 3; i++) EXPECT_EQ(t[i] + r[i], 0);
}

TEST_F(ControllerTest, ControllerThatCannotBeOpenedIsFatalWithItsPath) {
  fake_interfaces[1].opens = false;
  EXPECT_FATAL(hid_open_devices(), "Error opening file \"/dev/hidraw1\"\n");
}

TEST_F(ControllerTest, ReportParsing) {
  // Accepted reports are exactly 7 bytes long with id 1 or 2.
  struct Case {
    std::vector<unsigned char> bytes;
    int accepted;
  } cases[] = {
      {report(1, 1, 2, 3), 1},    {report(2, -1, -2, -3), 1}, {report(1, 1, 2, 3, 6), 0},
      {report(1, 1, 2, 3, 8), 0}, {report(3, 1, 2, 3), 0},
  };
  for (const Case& c : cases) {
    HidDevice device = {};
    EXPECT_EQ(parse_controller_report(&device, c.bytes.data(), static_cast<int>(c.bytes.size())), c.accepted);
  }
  HidDevice device = {};
  parse_controller_report(&device, report(2, -300, 2, 32767).data(), 7);
  // Id 2 carries rotation and sets that flag alone; the values are read as signed 16-bit numbers.
  EXPECT_EQ(device.rotation_seen, 1);
  EXPECT_EQ(device.translation_seen, 0);
  EXPECT_EQ(device.rotation[0], -300);
  EXPECT_EQ(device.rotation[2], 32767);
}

TEST_F(ControllerTest, OutputNeedsBothKindsAndMapsIntoYUpAxes) {
  hid_open_devices();
  float t[3], r[3];
  fake_reports = {report(1, 10, 20, 30), report(1, 11, 21, 31)};
  read_controller(t, r);
  EXPECT_EQ(t[0], 0) << "translation alone gives no output";
  fake_reports = {report(2, 1, 2, 3), report(1, 12, 22, 32)};
  read_controller(t, r);
  // 12 comes from the second queued report, so one call reads past the first. Translation (x, y,
  // z) leaves as (x, -z, y).
  EXPECT_EQ(t[0], 12);
  EXPECT_EQ(t[1], -32);
  EXPECT_EQ(t[2], 22);
  // Rotation has the opposite signs: (1, 2, 3) leaves as (-x, z, -y) = (-1, 3, -2).
  EXPECT_EQ(r[0], -1);
  EXPECT_EQ(r[1], 3);
  EXPECT_EQ(r[2], -2);
  read_controller(t, r);
  EXPECT_EQ(t[0], 0) << "no report during the call gives zero input";
}

}  // namespace
