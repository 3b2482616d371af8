// Linked into every test program that skins windows: a caption button under or just left by the
// pointer fades on a timer, so a test that moved the pointer reads the frame once its fades are
// done, not at a moment a loaded machine chooses.
#include "skin/frame/frame_window_proc.h"
#include "skin/skin_window_table.h"
#include "tests/support/gui.h"

namespace {

bool Done(const skin::CaptionButtonFade& fade) { return fade.Button == 0 || fade.Step >= skin::kCaptionFadeSteps; }

const bool registered = [] {
  testing_support::AddPointerSettleCondition(
      [] {
        for (std::size_t id = 1; id <= skin::SkinWindowTable.Count(); ++id) {
          const skin::SkinWindowRecord& r = skin::SkinWindowTable[id];
          if (IsWindow(r.Window) && (!Done(r.FadeIn) || !Done(r.FadeOut))) return false;
        }
        return true;
      },
      "a caption button is still fading");
  return true;
}();

}  // namespace
