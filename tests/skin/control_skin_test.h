#pragma once
// The fixture of the control-family suites: an empty skin table, the pointer away from every
// window, and afterwards no memory DC left registered and the shared switches back at rest.
#include <gtest/gtest.h>

#include "skin/memory_dc_registry.h"
#include "skin/skin_state.h"
#include "skin/skin_window_table.h"
#include "tests/support/control_probe.h"

namespace skin_tests {

class ControlSkinTest : public ::testing::Test {
 protected:
  void SetUp() override {
    skin::SkinWindowTable.Clear();
    skin::MemoryDcRegistry.Clear();
    testing_support::MovePointerAway();
  }
  void TearDown() override {
    skin::TransparentControls = 0;
    skin::TrackbarPlate = 1;
    EXPECT_EQ(skin::MemoryDcRegistry.Count(), 0u) << "a paint left its memory DC registered";
    skin::SkinWindowTable.Clear();
  }
};

}  // namespace skin_tests
