#pragma once
// Painting helpers of the skinned frame that other painters share.
#include <windows.h>

#include "common/colour.h"
#include "common/text.h"
#include "graphics/gdiplus_base.h"

namespace graphics {
class Bitmap;
class Graphics;
class GraphicsPath;
}  // namespace graphics

namespace skin {

struct SkinWindowRecord;

// Sent to every child window, at any depth, of a skinned window whose frame image a full paint
// has made anew (a new size, a new skin): a control that keeps a copy of the image under it
// takes it again.
inline constexpr UINT kFrameImageRenewed = WM_APP + 0x301;

struct GlowTextOptions {
  int Offset = 1;  // how far the four glow copies stand off the text
  qm::Text Face = "宋体";
  int Style = 0;  // GDI+ font style: 0 regular, 1 bold
  float Size = 13;  // world units: pixels on a graphics opened on a device context
  int Alignment = 0;      // 0 near, 1 centre, 2 far
  int LineAlignment = 0;  // the same, vertically
};

// The text over four copies of itself in the glow colour at alpha 150.
void DrawGlowText(graphics::Graphics& graphics, const qm::Text& text, const graphics::RectF& layout,
                  qm::Colour textColour, qm::Colour glowColour, const GlowTextOptions& options = {});

// Fills `bitmap` with the window's background picture (its own, else the skin's) laid out for
// its mode; leaves it empty when there is none or it does not decode.
void DrawBackgroundPicture(int skinId, graphics::Bitmap& bitmap);

// Drops the layers a window's full paints keep between paints and the decoded picture kept
// for its next size: its next full paint paints them again. When the window leaves the skin.
void ForgetFrameLayers(HWND window);
// Whether layers of the window's full paints are kept.
bool KeepsFrameLayers(HWND window);

// Leaves out of `region` every pixel near the corners of the w x h frame image selected into
// `image` that holds the key colour: a full paint's rounded outline cuts the corners a little
// deeper than the window's round-rectangle region does. Nothing when the image is not w x h.
void CutKeyColouredCorners(HRGN region, HDC image, int w, int h);

// Whether the window's frame image exists and has its present client size.
bool FrameImageFits(const SkinWindowRecord& record);

// Appends the open outline of a rectangle whose top-right corner alone is rounded.
void AddTopRightRoundedRectPath(graphics::GraphicsPath& path, int x, int y, int width, int height, int corner);

// A graphics on the window's frame image, clipped to the rounded outline a full paint clips
// to, so a part repainted alone looks as the full paint drew it. False without an image.
bool OpenFrameGraphics(const SkinWindowRecord& record, graphics::Graphics& graphics);
// Copies a rectangle of the frame image to the window, its visible children left out.
void ShowFrameArea(const SkinWindowRecord& record, int x, int y, int width, int height);

}  // namespace skin
