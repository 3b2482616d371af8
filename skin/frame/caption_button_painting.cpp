#include "skin/frame/skin_frame.h"

#include "skin/frame/frame_painting.h"

namespace skin {

void SkinFrame::PaintCaptionSeparator(int, int, graphics::Graphics&) {}

void SkinFrame::PaintCaptionButton(int, int, graphics::Graphics*, int, int) {}

void SkinFrame::PaintCaptionButtonGlow(graphics::Graphics&, int, int, int) {}

void AddTopRightRoundedRectPath(graphics::GraphicsPath&, int, int, int, int, int) {}

}  // namespace skin
