#include "skin/frame/skin_frame.h"

#include <algorithm>
#include <utility>

#include "graphics/gdiplus_startup.h"

#include "skin/frame/window_proc_hook.h"
#include "skin/frame/working_set_trimmer.h"
#include "skin/plain_picture.h"
#include "skin/skin_state.h"
#include "skin/skin_window_table.h"

namespace skin {
namespace {

std::optional<qm::ByteBuffer> ReadFileBytes(const qm::Text& path) {
  HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return std::nullopt;
  qm::ByteBuffer bytes;
  DWORD size = GetFileSize(file, nullptr), done = 0;
  bool ok = size != INVALID_FILE_SIZE;
  if (ok && size > 0) {
    bytes.resize(size);
    ok = ReadFile(file, bytes.data(), size, &done, nullptr) && done == size;
  }
  CloseHandle(file);
  if (!ok) return std::nullopt;
  return bytes;
}

// Average colour of a picture; the fallback when it cannot be decoded.
qm::Colour AverageColour(const qm::ByteBuffer& bytes, qm::Colour fallback) {
  PlainPicture picture;
  if (!picture.Load(bytes, 0xFFFFFF)) return fallback;
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof bi.bmiHeader;
  bi.bmiHeader.biWidth = picture.Width();
  bi.bmiHeader.biHeight = -picture.Height();
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  std::vector<std::uint32_t> pixels(static_cast<size_t>(picture.Width()) * picture.Height());
  HDC dc = GetDC(nullptr);
  int rows = GetDIBits(dc, picture.Bitmap(), 0, picture.Height(), pixels.data(), &bi, DIB_RGB_COLORS);
  ReleaseDC(nullptr, dc);
  if (rows <= 0 || pixels.empty()) return fallback;
  unsigned long long r = 0, g = 0, b = 0;
  for (auto p : pixels) {
    r += (p >> 16) & 0xFF;
    g += (p >> 8) & 0xFF;
    b += p & 0xFF;
  }
  auto n = pixels.size();
  return RGB(r / n, g / n, b / n);
}

void RepaintSkinnedWindows() {
  for (auto& record : SkinWindowTable)
    if (IsWindowVisible(record.Window)) RedrawWindow(record.Window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

}  // namespace

SkinFrame::SkinFrame() { Init(); }
SkinFrame::~SkinFrame() { FreeMembers(); }

void SkinFrame::Init() {
  WindowProcThunk = BuildMethodThunk(this, &WindowProcEntry, 4);
  CaptionClickThunk = BuildMethodThunk(this, &CaptionClickEntry, 2);
  CaptionClickAddress = ByteSetAddress(CaptionClickThunk);
  SkinBaseColour = GetSysColor(COLOR_BTNFACE);
}

void SkinFrame::FreeMembers() {
  if (freed_) return;
  freed_ = true;
  Cleanup();
  std::vector<std::pair<HWND, WNDPROC>> stillCalled;
  for (auto& [window, previous] : hooked_) {
    if (!RestoreWindowProc(window, WindowProcThunk, previous)) stillCalled.emplace_back(window, previous);
    // No frame procedure runs for the window any more: it is no longer a skinned window.
    if (IsWindow(window)) {
      RemovePropA(window, "Hw_hProc");
      RemovePropA(window, "Hw_lbID");
    }
    RemoveSkinWindow(window);
  }
  hooked_.clear();
  if (!stillCalled.empty()) RetireWindowProcThunk(std::move(WindowProcThunk), std::move(stillCalled));
  WindowProcThunk = {};
  CaptionClickThunk = {};
  CaptionClickAddress = 0;
}

LRESULT CALLBACK SkinFrame::WindowProcEntry(SkinFrame* const* self, HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  return (*self)->WindowProc(hwnd, msg, wp, lp);
}

void CALLBACK SkinFrame::CaptionClickEntry(SkinFrame* const* self, int skinId, int index) {
  (*self)->OnCaptionButtonClick(skinId, index);
}

// The caption buttons' actions come with the painted caption; until then there is nothing to act on.
void SkinFrame::OnCaptionButtonClick(int, int) {}

void SkinFrame::Cleanup() {
  if (SkinWindowIcon) DestroyIcon(SkinWindowIcon);
  SkinWindowIcon = nullptr;
  graphics::ShutdownGdiPlus(std::exchange(GdiPlusToken, 0));
}

void SkinFrame::SetSkin(std::optional<qm::Text> fileName, std::optional<qm::ByteBuffer> picture,
                        std::optional<qm::Colour> baseColour, std::optional<qm::Colour> themeColour,
                        std::optional<int> backgroundMode) {
  ThemeColour = themeColour.value_or(0x00DDCA22);
  if (fileName || picture || baseColour) {
    qm::ByteBuffer bytes;
    if (fileName) {
      if (auto read = ReadFileBytes(*fileName)) bytes = std::move(*read);
    } else if (picture) {
      bytes = *picture;
    }
    SkinBaseColour = baseColour ? *baseColour : AverageColour(bytes, SkinBaseColour);
    if (themeColour && *themeColour == 0xFFFFFFFFu) ThemeColour = SkinBaseColour;
    SkinBackgroundMode = backgroundMode.value_or(BackgroundRepeated);
    SkinBackgroundPicture = std::move(bytes);
  }
  RepaintSkinnedWindows();
}

void SkinFrame::SkinWindow(HWND window, int captionHeight, std::optional<int> draggable,
                           std::optional<int> resizable, std::optional<int> helpValue,
                           std::optional<int> mainMenuValue, std::optional<int> showTitle,
                           std::optional<int> captionGloss, std::optional<int> menuBarHeight,
                           std::optional<std::vector<qm::Text>> menuTexts,
                           std::optional<qm::ByteBuffer> backgroundPicture, std::optional<int> backgroundMode) {
  if (!IsWindow(window) || FindSkinWindow(window)) return;
  FrameRecordOptions options;
  options.CaptionHeight = captionHeight;
  options.Draggable = draggable.value_or(1);
  options.Resizable = resizable.value_or(1);
  options.HelpButton = helpValue.value_or(0);
  options.MenuButton = mainMenuValue.value_or(0);
  options.ShowTitle = showTitle.value_or(1);
  options.CaptionGloss = captionGloss.value_or(0);
  if (backgroundPicture) options.BackgroundPicture = *backgroundPicture;
  options.BackgroundMode = backgroundMode;
  SkinWindowRecord record = MakeFrameRecord(window, options);
  record.MenuBarHeight = menuBarHeight.value_or(0);
  if (menuTexts)
    for (const auto& text : *menuTexts) {
      MenuBarItem item;
      item.Text = text;
      record.MenuItems.Add(std::move(item));
    }
  int id = AppendSkinWindow(std::move(record));

  SetWindowLongA(window, GWL_STYLE, GetWindowLongA(window, GWL_STYLE) | WS_SYSMENU);

  WNDPROC previous = InstallWindowProc(window, WindowProcThunk);
  hooked_.emplace_back(window, previous);
  SkinWindowTable[static_cast<size_t>(id)].PreviousProc = previous;
  SetPropA(window, PropPreviousProc, reinterpret_cast<HANDLE>(previous));
  SetPropA(window, PropListIndex, reinterpret_cast<HANDLE>(static_cast<INT_PTR>(id)));
}

LRESULT SkinFrame::WindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  auto previous = reinterpret_cast<WNDPROC>(GetPropA(hwnd, PropPreviousProc));
  int id = FindSkinWindow(hwnd);
  switch (msg) {
    case WM_NCDESTROY:
      RemovePropA(hwnd, PropPreviousProc);
      RemovePropA(hwnd, PropListIndex);
      RestoreWindowProc(hwnd, WindowProcThunk, previous);
      std::erase_if(hooked_, [hwnd](auto& h) { return h.first == hwnd; });
      RemoveSkinWindow(hwnd);
      break;
    case WM_SIZE:
      if (id) {
        if (StartupSizePending == 1) {
          SkinWindowTable[static_cast<size_t>(id)].NeedsFullPaint = 0;
          StartupSizePending = 0;
        } else {
          SkinWindowTable[static_cast<size_t>(id)].NeedsFullPaint = 1;
        }
      }
      break;
    case WM_ACTIVATEAPP:
      if (!wp) StartTrimWorkingSet();  // another application is being activated
      break;
  }
  return PassOnMessage(previous, hwnd, msg, wp, lp);
}

int SkinFrame::RegisterPanel(HWND container, std::optional<int> fill, std::optional<qm::Colour> fillColour,
                             std::optional<int> alpha, std::optional<int> border) {
  if (!container) return 0;
  int id = FindSkinAncestor(container);
  if (!id) return 0;
  if (int existing = FindPanel(id, container)) return existing;
  SkinPanelRecord panel;
  panel.Window = container;
  panel.Painted = fill.value_or(1);
  panel.FillColour = fillColour.value_or(0);
  panel.FillAlpha = alpha.value_or(255) & 0xFF;
  panel.Border = border.value_or(0);
  return static_cast<int>(SkinWindowTable[static_cast<size_t>(id)].Panels.Add(std::move(panel)));
}

void SkinFrame::SetOptions(int skinControls, std::optional<int> veilAlpha, std::optional<int> trackbarPlate) {
  SkinControlsEnabled = skinControls;
  VeilAlpha = veilAlpha.value_or(160);
  TransparentControls = veilAlpha ? 1 : 0;
  TrackbarPlate = trackbarPlate.value_or(1);
}

void SkinFrame::SetTitleFont(HWND window, std::optional<qm::Text> face, std::optional<int> size,
                             std::optional<qm::Colour> titleColour, std::optional<qm::Colour> glowColour,
                             std::optional<int> glow) {
  int id = FindSkinWindow(window);
  if (!id) return;
  auto& record = SkinWindowTable[static_cast<size_t>(id)];
  if (face) record.TitleFontFace = *face;
  if (size) record.TitleFontSize = *size;
  if (titleColour) record.TitleColour = *titleColour;
  if (glowColour) record.TitleGlowColour = *glowColour;
  if (glow) record.TitleGlow = *glow;
}

void SkinFrame::SetControlTextColour(HWND control, qm::Colour colour) {
  if (!control) return;
  char cls[256] = {};
  GetClassNameA(control, cls, sizeof cls);
  HWND target = control;
  if (lstrcmpiA(cls, "ComboBox") == 0) {
    target = FindWindowExA(control, nullptr, "Edit", nullptr);
    if (!target) return;
  }
  SetPropA(target, PropTextColour, reinterpret_cast<HANDLE>(static_cast<UINT_PTR>(colour)));
  InvalidateRect(target, nullptr, TRUE);
}

bool SkinFrame::MakeIconButton(HWND button, const qm::ByteBuffer&, int, const qm::Text&) {
  return FindSkinAncestor(button) != 0;
}

bool SkinFrame::MakePictureButton(HWND button, const qm::ByteBuffer&, const qm::ByteBuffer&, const qm::ByteBuffer&,
                                  const qm::ByteBuffer&, const qm::Text&) {
  return FindSkinAncestor(button) != 0;
}

void SkinFrame::ColorKeyControl(HWND, qm::Colour) {}

}  // namespace skin
