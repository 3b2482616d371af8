// GDI+ runs for the whole suite.
#include <gtest/gtest.h>

#include "graphics/gdiplus_startup.h"

namespace {
// Registered at static initialization, so gtest starts GDI+ before any test and shuts it down with
// the same token after the last.
class GdiPlusSession : public ::testing::Environment {
 public:
  void SetUp() override { token_ = graphics::GdiPlusStart(); }
  void TearDown() override { graphics::ShutdownGdiPlus(token_); }

 private:
  ULONG_PTR token_ = 0;
};
[[maybe_unused]] auto* session = ::testing::AddGlobalTestEnvironment(new GdiPlusSession);
}  // namespace
