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

namespace {

using bench::Now;

// Best of three runs of `count` paints.
template <class Paint>
void Measure(const char* name, int count, Paint paint) {
  double best = 1e9;
  for (int run = 0; run < 3; ++run) {
    double start = Now();
    for (int i = 0; i < count; ++i) paint(i);
    best = std::min(best, Now() - start);
  }
  std::printf("%-32s %8d    %9.3f s %9.0f paints/s\n", name, count, best, count / best);
  std::fflush(stdout);
}

}  // namespace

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
      Measure("menu cell paint (text)", 2000, [&](int) { frame.PaintMenuItem(id, &g, 1); });
      Measure("menu cell paint (picture)", 2000, [&](int) { frame.PaintMenuItem(id, &g, 2); });
      record.MenuTextGlow = 1;
      Measure("menu cell paint (glow)", 500, [&](int) { frame.PaintMenuItem(id, &g, 3); });
      record.MenuTextGlow = 0;
    }
    Measure("menu item change (SetMenuItem)", 1000,
            [&](int i) { frame.SetMenuItem(window, 1, std::nullopt, std::nullopt, i % 2 ? 0x0000FF : 0); });
    // The frame object ends GDI+ when it goes; the window's record must go first.
    bench::EndSkinnedBenchWindow(skinned);
  }
}
