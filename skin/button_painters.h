#pragma once
// The painters of the five button kinds. Each copies the skinned background under the button
// into a memory DC, draws the chrome and caption there and puts the result on the screen with
// one SRCCOPY, deleting everything it made. `state` holds PaintState bits.
#include <windows.h>

#include "common/text.h"

namespace graphics {
class Font;
}

namespace skin {

struct SkinButtonRecord;

// Into the caller's DC, which stays the caller's; `rect` is the item (or client) rectangle.
void PaintPushButton(HWND window, HDC target, int state, const RECT& rect);
void PaintIconButton(HWND window, HDC target, int state, const RECT& rect);
void PaintPictureButton(HWND window, HDC target, int state, const RECT& rect);
// Into the button's own window DC.
void PaintRadio(HWND window, int state);
void PaintCheckBox(HWND window, int state);

// The caption font of a button record: an empty face or size 0 means "宋体" 12, and a face the
// machine lacks falls back as every skin font does.
bool MakeCaptionFont(graphics::Font& font, const SkinButtonRecord& record, int unit);

}  // namespace skin
