// Linked into every test program that skins windows: each test starts from the skin's settings as
// the start-up sets them, whatever ran before it (a frame skinned by an earlier test turns the
// transparent controls on, a theme test changes the colour).
#include <gtest/gtest.h>

#include "skin/skin_state.h"

namespace {

class SkinDefaultsBetweenTests : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo&) override {
    if (skin::GdiPlusToken) skin::SetSkinDefaults();
  }
};

const bool registered = [] {
  testing::UnitTest::GetInstance()->listeners().Append(new SkinDefaultsBetweenTests);
  return true;
}();

}  // namespace
