#include "skin/widgets/skin_scroll_bar.h"

namespace skin {

void SkinVScrollBar::Init() { position_ = maximum_ = 0; }
void SkinVScrollBar::ResetRange() { position_ = maximum_ = 0; }
void SkinHScrollBar::Init() { position_ = 0; }

}  // namespace skin
