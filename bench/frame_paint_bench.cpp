// The frame painter on a main-window-sized skinned window with a stretched 1021 x 770 picture:
// a full paint of the frame image (copied to the screen) repeated unchanged and right after a
// resize, each with the layers the painter keeps between paints and with them dropped before
// every paint (as a painter that keeps nothing); then one caption-button fade tick (one button
// restored from the caption snapshot, redrawn and copied alone).
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdint>
#include <vector>

#include "bench/bench_support.h"
#include "graphics/bitmap.h"
#include "graphics/gdiplus_values.h"
#include "graphics/graphics.h"
#include "graphics/linear_gradient_brush.h"
#include "skin/frame/frame_painting.h"
#include "skin/frame/picture_stretch.h"
#include "skin/frame/skin_frame.h"
#include "skin/skin_state.h"
#include "skin/skin_window_table.h"

namespace {

// A picture with some content, so decoding and stretching it cost what a real one costs.
qm::ByteBuffer GradientJpeg(int width, int height) {
  graphics::Bitmap bitmap;
  bitmap.Create(width, height);
  {
    graphics::Graphics g;
    g.FromImage(bitmap);
    graphics::LinearGradientBrush brush;
    brush.Create(graphics::PointF{0, 0}, graphics::PointF{static_cast<float>(width), static_cast<float>(height)},
                 0xFF2060A0, 0xFFA0D0F0);
    g.FillRectangle(brush, 0, 0, static_cast<float>(width), static_cast<float>(height));
  }
  return bitmap.SaveToMemory(qm::Text(graphics::ImageFormatJPEG));
}

LRESULT CALLBACK QuietProc(HWND w, UINT m, WPARAM wp, LPARAM lp) { return DefWindowProcA(w, m, wp, lp); }

}  // namespace

void FramePaintBench() {
  if (!skin::GdiPlusToken) skin::SkinStartup();
  WNDCLASSA wc{};
  wc.lpfnWndProc = QuietProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "QmFramePaintBench";
  RegisterClassA(&wc);
  HWND window = CreateWindowExA(0, wc.lpszClassName, "QuillmarV1.5", WS_POPUP | WS_MINIMIZEBOX | WS_MAXIMIZEBOX, 50,
                                50, 755, 450, nullptr, nullptr, wc.hInstance, nullptr);
  {
    skin::SkinFrame frame;
    frame.SetSkin(std::nullopt, GradientJpeg(1021, 770), std::nullopt, 0x0051AE51, skin::BackgroundStretched);
    frame.SkinWindow(window, 30);
    ShowWindow(window, SW_SHOWNOACTIVATE);
    const int id = skin::FindSkinWindow(window);
    frame.PaintFrame(id, nullptr, true);

    // Paints taken in turn by a painter that keeps nothing (its layers and decoded picture
    // dropped before each paint, as before they were kept) and by the painter as it is, so a
    // changing load on the machine weighs on both alike. `before` runs ahead of each paint,
    // untimed; the result is the mean time of a paint, each way, best of three runs.
    struct Pair {
      double nothing = 1e9, kept = 1e9;
    };
    auto inTurn = [&](int count, auto before) {
      Pair best;
      for (int run = 0; run < 3; ++run) {
        double nothing = 0, kept = 0;
        for (int i = 0; i < count; ++i) {
          before(2 * i);
          skin::ForgetFrameLayers(window);
          double start = bench::Now();
          frame.PaintFrame(id, nullptr, true);
          nothing += bench::Now() - start;
          before(2 * i + 1);
          start = bench::Now();
          frame.PaintFrame(id, nullptr, true);
          kept += bench::Now() - start;
        }
        best.nothing = std::min(best.nothing, nothing / count);
        best.kept = std::min(best.kept, kept / count);
      }
      return best;
    };
    // Two sizes in turn, so that every paint is the first after a resize.
    auto resize = [&](int i) {
      SetWindowPos(window, nullptr, 0, 0, 755 + (i % 2) * 2, 450 + (i % 2) * 2,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    };
    // Unchanged: the size the image was painted at.
    auto same = [&](int) { resize(0); };
    const int paints = 40;
    const Pair full = inTurn(paints, same);
    const Pair resized = inTurn(paints, resize);
    resize(0);
    frame.PaintFrame(id, nullptr, true);

    const int buttons = static_cast<int>(skin::SkinWindowTable[static_cast<std::size_t>(id)].CaptionButtons.Count());
    const int ticks = 800;
    const double start = bench::Now();
    for (int i = 0; i < ticks; ++i) frame.PaintCaptionButton(id, 1 + i / 8 % buttons, nullptr, 0, 30 * (1 + i % 8));
    const double tick = (bench::Now() - start) / ticks;

    auto row = [](const char* name, double seconds) {
      std::printf("%-44s %8.2f ms %9.1f frames/s\n", name, seconds * 1000, 1 / seconds);
    };
    double stretch = 1e9;
    {
      std::vector<std::uint32_t> picture(1021 * 770);
      for (std::size_t i = 0; i < picture.size(); ++i) picture[i] = 0xFF000000u | static_cast<std::uint32_t>(i * 2654435761u >> 8);
      std::vector<std::uint32_t> out;
      for (int run = 0; run < 3; ++run) {
        const double t = bench::Now();
        for (int i = 0; i < 10; ++i) skin::StretchPicture(picture.data(), 1021, 770, 755 + i % 2, 450 + i % 2, out);
        stretch = std::min(stretch, (bench::Now() - t) / 10);
      }
    }
    row("picture stretch 1021x770 to 755x450", stretch);
    row("frame full paint 755x450, keeping nothing", full.nothing);
    row("frame full paint 755x450", full.kept);
    row("frame paint after a resize, keeping nothing", resized.nothing);
    row("frame paint after a resize", resized.kept);
    std::printf("%-44s %8.3f ms %9.1f frames/s\n", "caption button fade tick", tick * 1000, 1 / tick);
    DestroyWindow(window);
  }  // the frame object's clean-up ends GDI+; a benchmark after this one starts it again
}
