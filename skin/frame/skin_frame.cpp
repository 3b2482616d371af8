/*
 * Sets up the frame skin. It builds the thunks that route window messages and caption clicks back
 * into the one SkinFrame, sets the process-wide skin picture and colours, turns a top-level window
 * into a skinned window, and later changes its title, background and caption callbacks. SkinWindow
 * fills a record and appends it to the shared SkinWindowTable. It then lays out the caption
 * buttons and menu bar and skins the children, and only after that swaps in WindowProcThunk,
 * remembering the old procedure in hooked_. FreeMembers walks hooked_ to undo each swap before the
 * thunks are dropped.
 */
#include "skin/frame/skin_frame.h"

#include <algorithm>
#include <utility>

#include "graphics/gdiplus_startup.h"
#include "graphics/gdiplus_values.h"
#include "graphics/image.h"

#include "skin/frame/frame_layout.h"
#include "skin/frame/frame_painting.h"
#include "skin/frame/frame_pictures.h"
#include "skin/frame/window_proc_hook.h"
#include "skin/frame/working_set_trimmer.h"
#include "skin/glyphs.h"
#include "skin/skin_buttons.h"
#include "skin/skin_geometry.h"
#include "skin/skin_panels.h"
#include "skin/skin_state.h"
#include "skin/skin_window_table.h"

namespace skin {
namespace {

// A value counts as given only when it is present and non-empty, so an empty text or buffer is
// treated like an absent one.
bool Given(const std::optional<qm::Text>& text) { return text && !text->empty(); }
bool Given(const std::optional<qm::ByteBuffer>& bytes) { return bytes && !bytes->empty(); }

// A window's picture laid out for its mode: modes 0 and 1 fade its inner edges into `colour`,
// the others keep the bytes as they are.
qm::ByteBuffer LaidOutPicture(const qm::ByteBuffer& picture, int mode, qm::Colour colour) {
  // Passes 1 for the top-left layout and 0 for the top-right one, the same mapping SetSkin uses.
  if (mode == BackgroundTopLeft) return PrepareBackground(picture, std::nullopt, colour, 1);
  if (mode == BackgroundTopRight) return PrepareBackground(picture, std::nullopt, colour, 0);
  return picture;
}

// A picture file re-encoded as PNG; empty when it does not decode.
qm::ByteBuffer FileAsPng(const qm::Text& fileName) {
  // A file that fails to load gives an empty buffer, which SetSkin then stores as the skin
  // picture.
  graphics::Image image;
  if (!image.FromFile(fileName)) return {};
  return image.SaveToMemory(qm::Text(graphics::ImageFormatPNG));
}

// Redraws a skinned window with everything on it: the frame image first, then the window
// and its controls over it.
void RepaintSkinnedWindow(SkinFrame& frame, int skinId) {
  SkinWindowRecord* record = SkinRecord(skinId);
  // An id without a record does nothing.
  if (!record) return;
  // Rebuilds the frame image without copying it; the invalidations below make the next paints show
  // it, together with the children and header controls.
  frame.PaintFrame(skinId, nullptr, false);
  InvalidateRect(record->Window, nullptr, FALSE);
  InvalidateVisibleChildren(record->Window);
  InvalidateHeaders(skinId);
}

// The caption buttons' own pictures, by kind.
void GiveCaptionGlyphs(RecordList<SkinCaptionButton>& buttons) {
  // Only the five built-in kinds get glyphs; any other kind keeps the picture it already has. The
  // maximize button also gets a second glyph in RestorePicture.
  for (auto& button : buttons) {
    switch (button.Kind) {
      case CaptionClose: button.Picture = CaptionCloseGlyph(); break;
      case CaptionMaximize:
        button.Picture = CaptionMaximizeGlyph();
        button.RestorePicture = CaptionRestoreGlyph();
        break;
      case CaptionMinimize: button.Picture = CaptionMinimizeGlyph(); break;
      case CaptionMainMenu: button.Picture = CaptionMainMenuGlyph(); break;
      case CaptionHelp: button.Picture = CaptionHelpGlyph(); break;
      default: break;
    }
  }
}

// Truncates each edge toward zero, e.g. X 10.7 with width 20.6 gives left 10 and right 31 (from
// 31.3).
RECT Truncated(const graphics::RectF& r) {
  return {static_cast<LONG>(r.X), static_cast<LONG>(r.Y), static_cast<LONG>(r.X + r.Width),
          static_cast<LONG>(r.Y + r.Height)};
}

}  // namespace

SkinFrame::SkinFrame() { Init(); }
SkinFrame::~SkinFrame() { FreeMembers(); }

void SkinFrame::Init() {
  // Each thunk binds this object to a static entry; 4 and 2 match the number of parameters each
  // entry takes after self.
  WindowProcThunk = BuildMethodThunk(this, &WindowProcEntry, 4);
  CaptionClickThunk = BuildMethodThunk(this, &CaptionClickEntry, 2);
  // The caption thunk's address is kept as a plain integer; FreeMembers zeroes it together with
  // the thunk.
  CaptionClickAddress = ByteSetAddress(CaptionClickThunk);
  // The base colour is the system button face until SetSkin replaces it.
  SkinBaseColour = GetSysColor(COLOR_BTNFACE);
}

void SkinFrame::FreeMembers() {
  // freed_ makes a second call, such as the destructor after an explicit FreeMembers, do nothing.
  if (freed_) return;
  freed_ = true;
  Cleanup();
  std::vector<std::pair<HWND, WNDPROC>> stillCalled;
  for (auto& [window, previous] : hooked_) {
    // A window whose procedure could not be restored still calls the thunk, so it is collected
    // here and the thunk is retired instead of dropped.
    if (!RestoreWindowProc(window, WindowProcThunk, previous)) stillCalled.emplace_back(window, previous);
    // No frame procedure runs for the window any more: it is no longer a skinned window.
    if (IsWindow(window)) {
      RemovePropA(window, "Hw_hProc");
      RemovePropA(window, "Hw_lbID");
    }
    RemoveSkinWindow(window);
    ForgetFrameLayers(window);
  }
  hooked_.clear();
  // Only when some window still calls it is the thunk handed to RetireWindowProcThunk; otherwise
  // the assignment below empties it.
  if (!stillCalled.empty()) RetireWindowProcThunk(std::move(WindowProcThunk), std::move(stillCalled));
  WindowProcThunk = {};
  CaptionClickThunk = {};
  CaptionClickAddress = 0;
}

LRESULT CALLBACK SkinFrame::WindowProcEntry(SkinFrame* const* self, HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  // The thunk passes a pointer to its stored SkinFrame pointer as self; the call goes on to the
  // member method.
  return (*self)->WindowProc(hwnd, msg, wp, lp);
}

void CALLBACK SkinFrame::CaptionClickEntry(SkinFrame* const* self, int skinId, int index) {
  (*self)->OnCaptionButtonClick(skinId, index);
}

void SkinFrame::Cleanup() {
  // The icon handle is nulled after destroying it, and std::exchange zeroes the GDI+ token before
  // the shutdown call, so a repeated Cleanup passes 0 and destroys nothing twice.
  if (SkinWindowIcon) DestroyIcon(SkinWindowIcon);
  SkinWindowIcon = nullptr;
  graphics::ShutdownGdiPlus(std::exchange(GdiPlusToken, 0));
}

void SkinFrame::SetSkin(std::optional<qm::Text> fileName, std::optional<qm::ByteBuffer> picture,
                        std::optional<qm::Colour> baseColour, std::optional<qm::Colour> themeColour,
                        std::optional<int> backgroundMode) {
  // kSameAsBase asks for the theme colour to follow the base colour, so it is assigned only after
  // the base colour is known. Any other value, or none (the default), is taken at once, even when
  // the function returns early below.
  constexpr qm::Colour kSameAsBase = 0xFFFFFFFFu;
  bool themeFromBase = themeColour && *themeColour == kSameAsBase;
  if (!themeFromBase) ThemeColour = themeColour.value_or(0x00DDCA22);
  bool hasFile = Given(fileName), hasBytes = Given(picture);
  // With no picture and no base colour, only the theme colour has changed.
  if (!hasFile && !hasBytes && !baseColour) return;

  if (hasFile || hasBytes) {
    // A file wins over bytes. With a file, the bytes passed on are an empty static buffer and the
    // file name goes along instead; with bytes only, file is nullopt.
    static const qm::ByteBuffer kNoBytes;
    const qm::ByteBuffer& bytes = hasFile ? kNoBytes : *picture;
    std::optional<qm::Text> file = hasFile ? fileName : std::nullopt;
    // Without a base colour, the picture's average colour is used, read from the file when one was
    // given.
    SkinBaseColour = baseColour ? *baseColour : AverageColour(bytes, 2000, std::nullopt, std::nullopt, file);
    if (themeFromBase) ThemeColour = SkinBaseColour;
    SkinBackgroundMode = backgroundMode.value_or(BackgroundRepeated);
    // Modes 0 and 1 store a picture prepared against the base colour. Every other mode stores the
    // plain picture, and a file is re-encoded as PNG first (e.g. mode 2 with an undecodable file
    // stores an empty buffer).
    if (SkinBackgroundMode == BackgroundTopLeft || SkinBackgroundMode == BackgroundTopRight)
      SkinBackgroundPicture = PrepareBackground(bytes, std::nullopt, SkinBaseColour,
                                                SkinBackgroundMode == BackgroundTopLeft ? 1 : 0, file);
    else
      SkinBackgroundPicture = hasFile ? FileAsPng(*fileName) : bytes;
  } else {
    // Colour only: the skin picture is dropped and the given base colour is used as it is.
    SkinBackgroundPicture.clear();
    SkinBaseColour = *baseColour;
    if (themeFromBase) ThemeColour = SkinBaseColour;
  }

  // Table ids run from 1 to Count; only visible skinned windows are repainted here.
  for (std::size_t id = 1; id <= SkinWindowTable.Count(); ++id)
    if (IsWindowVisible(SkinWindowTable[id].Window)) RepaintSkinnedWindow(*this, static_cast<int>(id));
}

void SkinFrame::SkinWindow(HWND window, int captionHeight, std::optional<int> draggable,
                           std::optional<int> resizable, std::optional<int> helpButton,
                           std::optional<int> mainMenuButton, std::optional<int> showTitle,
                           std::optional<int> captionGloss, int menuBarHeight,
                           std::optional<std::vector<MenuBarItem>> menuItems,
                           std::optional<qm::ByteBuffer> backgroundPicture, std::optional<int> backgroundMode) {
  // A window is skinned once; its record may sit anywhere in the table by now. Its procedure
  // and its children's are replaced, so it must be one of this thread's windows.
  if (!IsWindow(window) || FindSkinWindow(window)) return;
  if (GetWindowThreadProcessId(window, nullptr) != GetCurrentThreadId()) return;
  RECT client{};
  GetClientRect(window, &client);
  // BorderInset is shared by every skinned window and must be set before the strip position below
  // uses it.
  BorderInset = 3;

  FrameRecordOptions options;
  options.CaptionHeight = captionHeight;
  // Defaults when not given: draggable, resizable and title shown are on (1); the help button,
  // main-menu button and gloss are off (0).
  options.Draggable = draggable.value_or(1);
  options.Resizable = resizable.value_or(1);
  options.HelpButton = helpButton.value_or(0);
  options.MenuButton = mainMenuButton.value_or(0);
  options.ShowTitle = showTitle.value_or(1);
  options.CaptionGloss = captionGloss.value_or(0);
  options.BackgroundMode = backgroundMode;
  SkinWindowRecord record = MakeFrameRecord(window, options);
  // The window's own picture gives the record its average colour, which is also the colour modes 0
  // and 1 prepare against.
  if (Given(backgroundPicture)) {
    record.AverageColour = AverageColour(*backgroundPicture, 2000);
    record.BackgroundPicture = LaidOutPicture(*backgroundPicture, record.BackgroundMode, record.AverageColour);
  }
  GiveCaptionGlyphs(record.CaptionButtons);
  // Starting strip position: client width minus inset, strip width and 2, e.g. client 400, inset
  // 3, width 90 gives 305. LayoutCaptionButtons recomputes it with CaptionStripLeft.
  record.CaptionStripX = client.right - BorderInset - record.CaptionStripWidth - 2;
  if (menuBarHeight <= 0) {
    // No bar, no bar style.
    record.MenuTextColour = 0;
    record.MenuGlowColour = 0;
    record.MenuFontFace.clear();
    record.MenuFontSize = 0;
  }

  SetWindowLongA(window, GWL_STYLE, GetWindowLongA(window, GWL_STYLE) | WS_SYSMENU);
  // The record is moved into the table, so from here it is reached only through the returned
  // 1-based id.
  int id = AppendSkinWindow(std::move(record));
  {
    SkinWindowRecord& r = SkinWindowTable[static_cast<std::size_t>(id)];
    if (!r.Tooltip.GetWindow()) r.Tooltip.Create(window, 0);
    // One tool per caption button, with tool ids 1..n matching button indices and empty rectangles
    // that LayoutCaptionButtons fills in. CaptionToolCount ends at n and stays untouched when
    // there are no buttons.
    for (std::size_t m = 1; m <= r.CaptionButtons.Count(); ++m) {
      r.Tooltip.AddTool(RECT{}, r.CaptionButtons[m].TipText, static_cast<UINT>(m));
      r.CaptionToolCount = static_cast<int>(m);
    }
  }
  // Buttons, menu bar and children are all set up before the procedure is swapped, so the new
  // procedure never sees a half-built record.
  LayoutCaptionButtons(id);
  if (menuBarHeight > 0) SetupMenuBar(id, menuBarHeight, menuItems);
  LayoutMenuBar(id);
  SkinChildControls(id, window);

  // Re-read the id: a control's installer may have opened something that changed the table.
  id = FindSkinWindow(window);
  // If the window's record is gone by now, its procedure is left as it was.
  if (!id) return;
  SkinWindowRecord& r = SkinWindowTable[static_cast<std::size_t>(id)];
  r.Ready = 1;
  r.NeedsFullPaint = 1;
  // The procedure is swapped only here; hooked_ keeps the window and its previous procedure so
  // FreeMembers can put it back.
  WNDPROC previous = InstallWindowProc(window, WindowProcThunk);
  hooked_.emplace_back(window, previous);
  r.PreviousProc = previous;
  // The previous procedure and the table id are also kept as window properties.
  SetSkinProp(window, PropPreviousProc, reinterpret_cast<std::intptr_t>(previous));
  SetSkinProp(window, PropListIndex, id);
  // A window that painted itself before it was skinned shows its frame at the next paint.
  InvalidateRect(window, nullptr, FALSE);
}

void SkinFrame::LayoutCaptionButtons(int skinId) {
  SkinWindowRecord* r = SkinRecord(skinId);
  if (!r) return;
  // The strip is re-anchored to the current client width only when the record has a window; its
  // height is then fixed at 22.
  if (r->Window) {
    RECT client{};
    GetClientRect(r->Window, &client);
    r->CaptionStripX = CaptionStripLeft(client.right, r->CaptionStripWidth);
    r->CaptionStripHeight = 22;
  }
  // Each button's rectangle comes from the strip origin, its 1-based index and its kind. Tool i
  // follows button i, with its rectangle truncated to integers.
  for (std::size_t i = 1; i <= r->CaptionButtons.Count(); ++i) {
    SkinCaptionButton& button = r->CaptionButtons[i];
    button.Rect = CaptionButtonRect(r->CaptionStripX, r->CaptionStripY, static_cast<int>(i), button.Kind);
    r->Tooltip.SetToolRect(static_cast<UINT>(i), Truncated(button.Rect));
    r->Tooltip.SetToolText(static_cast<UINT>(i), button.TipText);
  }
}

void SkinFrame::SetOptions(int skinControls, std::optional<int> veilAlpha, std::optional<int> trackbarPlate) {
  SkinControlsEnabled = skinControls;
  // The veil alpha defaults to 160, but transparent controls are switched on only when an alpha
  // was actually passed.
  VeilAlpha = veilAlpha.value_or(160);
  TransparentControls = veilAlpha ? 1 : 0;
  TrackbarPlate = trackbarPlate.value_or(1);
}

bool SkinFrame::SetTitleFont(HWND window, std::optional<qm::Text> face, std::optional<int> size,
                             std::optional<qm::Colour> titleColour, std::optional<qm::Colour> glowColour,
                             std::optional<int> glow) {
  SkinWindowRecord* record = SkinRecordOf(window);
  if (!record) return false;
  // Only the parts given change. The title is then repainted with the window's current text.
  if (face) record->TitleFontFace = *face;
  if (size) record->TitleFontSize = *size;
  if (titleColour) record->TitleColour = *titleColour;
  if (glowColour) record->TitleGlowColour = *glowColour;
  if (glow) record->TitleGlow = *glow;
  PaintTitle(FindSkinWindow(window), nullptr, GetWindowTextValue(window));
  return true;
}

bool SkinFrame::SetWindowBackground(HWND window, const qm::ByteBuffer& picture, std::optional<int> backgroundMode) {
  SkinWindowRecord* record = SkinRecordOf(window);
  // An empty picture is refused before anything changes, including the mode.
  if (!record || picture.empty()) return false;
  // Without a new mode, the mode already in the record decides the layout.
  if (backgroundMode) record->BackgroundMode = *backgroundMode;
  record->AverageColour = AverageColour(picture, 2000);
  record->BackgroundPicture = LaidOutPicture(picture, record->BackgroundMode, record->AverageColour);
  // A new background changes the whole image, so the next paint rebuilds it instead of copying the
  // old one.
  record->NeedsFullPaint = 1;
  InvalidateRect(window, nullptr, FALSE);
  return true;
}

void SkinFrame::SetHelpCallback(HWND window, qm::SkinCallback callback) {
  if (SkinWindowRecord* record = SkinRecord(FindSkinWindow(window))) record->HelpCallback = callback;
}

void SkinFrame::SetMainMenuCallback(HWND window, qm::SkinCallback callback) {
  if (SkinWindowRecord* record = SkinRecord(FindSkinWindow(window))) record->MenuCallback = callback;
}

qm::Colour SkinFrame::GetSkinColour() { return SkinBaseColour; }

void InvalidateHeaders(int skinId) {
  SkinWindowRecord* record = SkinRecord(skinId);
  if (!record) return;
  // Header entries without a window are skipped; the rest are marked for repaint without erasing.
  for (const auto& header : record->Headers)
    if (header.Window) InvalidateRect(header.Window, nullptr, FALSE);
}

}  // namespace skin
