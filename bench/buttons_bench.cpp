// Button painters on a skinned popup with a rendered background: paints per second of a push
// button (plain, hot, focused and pressed), an icon button, a check box and a radio button.
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>

#include "bench/bench_support.h"
#include "graphics/bitmap.h"
#include "graphics/gdiplus_values.h"
#include "skin/button_painters.h"
#include "skin/skin_buttons.h"
#include "skin/skin_state.h"
#include "skin/skin_window_table.h"

using bench::MeasurePaints;

void ButtonsBench() {
  // A rendered background, as the frame skin keeps it.
  const bench::SkinnedBenchWindow skinned =
      bench::MakeSkinnedBenchWindow("QmButtonsBench", 0, RECT{0, 0, 300, 200}, 0xFF336699);
  HWND window = skinned.window;
  const int id = skinned.skinId;

  // Each button is a 100 x 30 child at x = 10. Callers stack them 40 pixels apart by the y they
  // pass.
  auto make = [&](DWORD style, int y, const char* text) {
    return CreateWindowExA(0, "BUTTON", text, WS_CHILD | WS_VISIBLE | style, 10, y, 100, 30, window, nullptr,
                           GetModuleHandleA(nullptr), nullptr);
  };
  HWND push = make(BS_PUSHBUTTON, 10, "确定");
  HWND icon = make(BS_PUSHBUTTON, 50, "图标");
  HWND box = make(BS_AUTOCHECKBOX, 90, "选择");
  HWND radio = make(BS_AUTORADIOBUTTON, 130, "单选");
  // Skinning must be switched on before the two calls below attach a button record for each child
  // to the window's table entry `id`.
  skin::SkinControlsEnabled = 1;
  skin::SkinPushButtons(id, window);
  skin::SkinCheckAndRadioButtons(id, window);
  auto& buttons = skin::SkinWindowTable[static_cast<std::size_t>(id)].Buttons;
  // The icon button was created as a plain push button. Its record, found through its
  // PropListIndex prop, is turned into an icon button with a blank 16 x 16 PNG picture.
  auto& iconRecord = buttons[static_cast<std::size_t>(skin::GetSkinProp(icon, skin::PropListIndex))];
  iconRecord.Kind = skin::ButtonIcon;
  iconRecord.IconLayout = 1;
  {
    graphics::Bitmap picture;
    picture.Create(16, 16);
    iconRecord.Picture = picture.SaveToMemory(std::string(graphics::ImageFormatPNG));
  }

  // Paint i uses states[i % 4], so 2,000 paints give 500 in each of the four states.
  const int states[] = {0, skin::PaintHot, skin::PaintFocused, skin::PaintFocused | skin::PaintPressed};
  // One DC from the push button serves both the push and the icon painters, with a rectangle
  // matching the 100 x 30 buttons.
  HDC dc = GetDC(push);
  RECT rect{0, 0, 100, 30};
  MeasurePaints("push button paint", 2000, [&](int i) { skin::PaintPushButton(push, dc, states[i % 4], rect); });
  MeasurePaints("icon button paint", 2000, [&](int i) { skin::PaintIconButton(icon, dc, states[i % 4], rect); });
  ReleaseDC(push, dc);
  // These painters take no DC and alternate between plain and hot.
  MeasurePaints("check box paint", 2000, [&](int i) { skin::PaintCheckBox(box, i % 2 ? skin::PaintHot : 0); });
  MeasurePaints("radio button paint", 2000, [&](int i) { skin::PaintRadio(radio, i % 2 ? skin::PaintHot : 0); });
  // The last argument alternates between true and false on every call.
  MeasurePaints("hover repaint (push)", 2000, [&](int i) { skin::RepaintButtonNow(push, 0, i % 2 == 0); });

  // The child buttons are destroyed by Windows along with their parent.
  bench::EndSkinnedBenchWindow(skinned);
}
