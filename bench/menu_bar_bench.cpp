// Menu-bar cells on a skinned popup with a rendered background: paints per second of a cell
// drawn into the frame's graphics (plain text, with a picture, with glowing text) and of a
// cell changed on its own (restored, drawn and copied to the window).
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "graphics/bitmap.h"
#include "graphics/gdiplus_values.h"
#include "graphics/graphics.h"
#include "skin/frame/skin_frame.h"
#include "skin/skin_window_table.h"

using bench::MeasurePaints;

void MenuBarBench() {
  const bench::SkinnedBenchWindow skinned =
      bench::MakeSkinnedBenchWindow("QmMenuBarBench", 0, RECT{0, 0, 500, 300}, 0xFF336699);
  HWND window = skinned.window;
  const int id = skinned.skinId;
  {
    skin::SkinFrame frame;
    frame.BorderInset = 3;
    std::vector<skin::MenuBarItem> items(3);
    items[0].Width = 80;
    items[0].Text = "文件";
    items[1].Width = 100;
    items[1].Text = "图片";
    {
      graphics::Bitmap picture;
      picture.Create(16, 16);
      items[1].Picture = picture.SaveToMemory(std::string(graphics::ImageFormatPNG));
    }
    items[2].Width = -1;
    items[2].Text = "帮助";
    frame.SetupMenuBar(id, 24, items);
    frame.LayoutMenuBar(id);

    auto& record = skin::SkinWindowTable[static_cast<std::size_t>(id)];
    {
      graphics::Graphics g;
      g.FromHDC(record.FrameDc);
      MeasurePaints("menu cell paint (text)", 2000, [&](int) { frame.PaintMenuItem(id, &g, 1); });
      MeasurePaints("menu cell paint (picture)", 2000, [&](int) { frame.PaintMenuItem(id, &g, 2); });
      record.MenuTextGlow = 1;
      MeasurePaints("menu cell paint (glow)", 500, [&](int) { frame.PaintMenuItem(id, &g, 3); });
      record.MenuTextGlow = 0;
    }
    MeasurePaints("menu item change (SetMenuItem)", 1000,
            [&](int i) { frame.SetMenuItem(window, 1, std::nullopt, std::nullopt, i % 2 ? 0x0000FF : 0); });
    // The frame object ends GDI+ when it goes; the window's record must go first.
    bench::EndSkinnedBenchWindow(skinned);
  }
}
