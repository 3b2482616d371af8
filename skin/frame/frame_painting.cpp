#include "skin/frame/skin_frame.h"

#include "skin/frame/frame_painting.h"
#include "skin/skin_window_table.h"

namespace skin {

void SkinFrame::PaintFrame(int, HDC, bool) {}

void SkinFrame::BlitFrame(int, HDC) {}

void SkinFrame::PaintBackground(graphics::Graphics&, int) {}

void SkinFrame::PaintBorder(int, graphics::Graphics&) {}

void SkinFrame::RestoreCaptionArea(int, int, int, int, int) {}

void SkinFrame::RestoreMenuBarArea(int, int, int, int, int) {}

void SkinFrame::PaintTitle(int, graphics::Graphics*, std::optional<qm::Text>) {}

void DrawGlowText(graphics::Graphics&, const qm::Text&, const graphics::RectF&, qm::Colour, qm::Colour,
                  const GlowTextOptions&) {}

void DrawBackgroundPicture(int, graphics::Bitmap&) {}

}  // namespace skin
