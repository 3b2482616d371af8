// GDI+ starts and ends: every start ends once, however often it is asked to.
#include <optional>

#include <gtest/gtest.h>

#include "graphics/gdiplus_startup.h"

namespace {

using namespace graphics;

TEST(GdiPlusStartup, EachStartEndsOnceAndASecondShutdownChangesNothing) {
  int running = LiveGdiPlusStarts();  // the suite's own start
  ULONG_PTR token = GdiPlusStart();
  ASSERT_NE(token, 0u);
  EXPECT_EQ(LastGdiPlusToken, token);
  EXPECT_EQ(LiveGdiPlusStarts(), running + 1);

  struct Case {
    const char* name;
    std::optional<ULONG_PTR> token;
    int live;
  } cases[] = {
      {"the token", token, running},
      {"the same token again", token, running},
      {"token 0", ULONG_PTR{0}, running},
  };
  for (auto& c : cases) {
    ShutdownGdiPlus(c.token);
    EXPECT_EQ(LiveGdiPlusStarts(), c.live) << c.name;
  }

  // Left out: the last start's token, which is then forgotten.
  ULONG_PTR second = GdiPlusStart(1);
  ASSERT_NE(second, 0u);
  EXPECT_NE(second, token);
  ShutdownGdiPlus();
  EXPECT_EQ(LastGdiPlusToken, 0u);
  EXPECT_EQ(LiveGdiPlusStarts(), running);
  ShutdownGdiPlus();
  ShutdownGdiPlus(second);
  EXPECT_EQ(LiveGdiPlusStarts(), running);

  EXPECT_EQ(GdiPlusStart(99), 0u);  // no such version
  EXPECT_EQ(LastGdiPlusToken, 0u);
  EXPECT_EQ(LiveGdiPlusStarts(), running);
}

}  // namespace
