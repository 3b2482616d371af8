/*
 * Runs the caption-strip buttons of a skinned window: it adds custom buttons, finds the button
 * under a point, acts on a click according to the button's kind, and swaps the pictures of the
 * minimize, maximize and close buttons. Every button lives in the record's CaptionButtons list,
 * counted from 1, so 0 means "no button" in every result here. Changes to the list are followed by
 * a fresh layout or a repaint of the strip.
 */
#include "skin/frame/skin_frame.h"

#include <utility>

#include "skin/frame/frame_window_proc.h"
#include "skin/frame/skin_callback.h"
#include "skin/skin_window_table.h"

namespace skin {
namespace {

// Strictly inside, as reals: a point on an edge belongs to no button.
bool StrictlyInside(const graphics::RectF& rect, int x, int y) {
  // Points are whole pixels and rects are reals. For example, a rect at X 2.0 with Width 26
  // accepts x from 3 through 27.
  constexpr double kTolerance = 0.0000001;
  double px = x, py = y;
  return px - rect.X > kTolerance && rect.X + rect.Width - px > kTolerance && py - rect.Y > kTolerance &&
         rect.Y + rect.Height - py > kTolerance;
}

void Invoke(qm::SkinCallback callback) {
  // A null callback does nothing, so an unset menu, help or custom action is just ignored.
  if (callback) InvokeSkinCallback(callback, {});
}

// The button at `index` when it is there and of `kind`; null otherwise. A window whose style
// gained a box after it was skinned has no such button at that place.
SkinCaptionButton* ButtonOfKind(SkinWindowRecord& r, std::ptrdiff_t index, int kind) {
  SkinCaptionButton* button = r.CaptionButtons.Find(index);
  return button && button->Kind == kind ? button : nullptr;
}

}  // namespace

void SkinFrame::OnCaptionButtonClick(int skinId, int index) {
  SkinWindowRecord* r = SkinRecord(skinId);
  const SkinCaptionButton* button = r ? r->CaptionButtons.Find(index) : nullptr;
  if (!button) return;
  HWND window = r->Window;
  switch (button->Kind) {
    case CaptionClose:
      // The close goes through WM_SYSCOMMAND, so the window's own handling of SC_CLOSE still
      // decides whether it closes.
      SendMessageA(window, WM_SYSCOMMAND, SC_CLOSE, 0);
      break;
    case CaptionMaximize:
      // The flag is flipped before the command is sent, so any repaint during the command already
      // picks the restore or maximize glyph from the new state.
      r->NeedsFullPaint = 1;
      r->Minimized = 0;
      if (r->Maximized) {
        r->Maximized = 0;
        SendMessageA(window, WM_SYSCOMMAND, SC_RESTORE, 0);
      } else {
        r->Maximized = 1;
        SendMessageA(window, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
      }
      break;
    case CaptionMinimize:
      r->Minimized = 1;
      SendMessageA(window, WM_SYSCOMMAND, SC_MINIMIZE, 0);
      break;
    case CaptionMainMenu:
      Invoke(r->MenuCallback);
      break;
    case CaptionHelp:
      Invoke(r->HelpCallback);
      break;
    case CaptionCustom:
      Invoke(button->Callback);
      break;
    default:
      break;
  }
}

bool SkinFrame::AddCaptionButton(HWND window, const qm::ByteBuffer& picture, const qm::Text& tip,
                                 qm::SkinCallback callback) {
  SkinWindowRecord* r = SkinRecordOf(window);
  if (!r) return false;
  int skinId = FindSkinWindow(window);
  // The strip widens by one button pitch of 27: a 26-wide button plus one gap, the same step
  // CaptionButtonRect uses.
  r->CaptionStripWidth += 27;
  SkinCaptionButton button;
  button.Width = 26;
  button.Height = 18;
  button.Picture = picture;
  button.Kind = CaptionCustom;
  button.TipText = tip;
  button.Callback = callback;
  // The new button goes in front: the others move one place on.
  r->CaptionButtons.InsertFront(std::move(button));
  // The tool id is the new count. With 3 buttons the insert makes 4, so tool 4 is added here with
  // an empty rect.
  UINT count = static_cast<UINT>(r->CaptionButtons.Count());
  r->Tooltip.AddTool(RECT{}, tip, count);
  r->CaptionToolCount = static_cast<int>(count);
  LayoutCaptionButtons(skinId);
  return true;
}

int SkinFrame::HitTestCaptionButton(int skinId, int x, int y) {
  SkinWindowRecord* r = SkinRecord(skinId);
  if (!r) return 0;
  // Only the left, top and bottom bounds are checked. A point right of the last button fails the
  // per-button test below.
  if (x < r->CaptionStripX || y < r->CaptionStripY || y > r->CaptionStripY + r->CaptionStripHeight) return 0;
  // The first button that strictly contains the point wins, and its 1-based place is returned.
  for (std::size_t i = 1; i <= r->CaptionButtons.Count(); ++i)
    if (StrictlyInside(r->CaptionButtons[i].Rect, x, y)) return static_cast<int>(i);
  return 0;
}

int SkinFrame::FindMaximizeButton(int skinId) {
  SkinWindowRecord* r = SkinRecord(skinId);
  if (!r) return 0;
  for (std::size_t i = 1; i <= r->CaptionButtons.Count(); ++i)
    if (r->CaptionButtons[i].Kind == CaptionMaximize) return static_cast<int>(i);
  return 0;
}

RECT SkinFrame::GetCaptionButtonsRect(HWND window) {
  // An unskinned window has no strip: all zero.
  SkinWindowRecord* r = SkinRecord(FindSkinWindow(window));
  if (!r) return RECT{};
  return {r->CaptionStripX, r->CaptionStripY, r->CaptionStripX + r->CaptionStripWidth,
          r->CaptionStripY + r->CaptionStripHeight};
}

bool SkinFrame::SetCaptionButtonPictures(HWND window, std::optional<qm::ByteBuffer> minimize,
                                         std::optional<qm::ByteBuffer> maximize, std::optional<qm::ByteBuffer> restore,
                                         std::optional<qm::ByteBuffer> close) {
  SkinWindowRecord* r = SkinRecordOf(window);
  // Returns false for an unskinned window or an empty strip, and then nothing is repainted.
  if (!r || r->CaptionButtons.Count() == 0) return false;
  int skinId = FindSkinWindow(window);
  auto n = static_cast<std::ptrdiff_t>(r->CaptionButtons.Count());
  LONG style = GetWindowLongA(window, GWL_STYLE);
  bool hasMinimize = style & WS_MINIMIZEBOX, hasMaximize = style & WS_MAXIMIZEBOX;
  // Found by place from the end, the close button last.
  std::ptrdiff_t maximizeAt = hasMaximize ? n - 1 : 0;
  std::ptrdiff_t minimizeAt = hasMinimize ? (hasMaximize ? n - 2 : n - 1) : 0;
  if (SkinCaptionButton* b = ButtonOfKind(*r, maximizeAt, CaptionMaximize)) {
    if (maximize) b->Picture = *maximize;
    if (restore) b->RestorePicture = *restore;
  }
  if (SkinCaptionButton* b = ButtonOfKind(*r, minimizeAt, CaptionMinimize))
    if (minimize) b->Picture = *minimize;
  if (SkinCaptionButton* b = ButtonOfKind(*r, n, CaptionClose))
    if (close) b->Picture = *close;
  // Each button is repainted at rest, with no glow, on a graphics of its own, so the new pictures
  // show at once.
  for (std::size_t i = 1; i <= r->CaptionButtons.Count(); ++i) PaintCaptionButton(skinId, static_cast<int>(i), nullptr, 0, 0);
  return true;
}

}  // namespace skin
