#include "skin/frame/skin_frame.h"

#include "skin/frame/frame_window_proc.h"
#include "skin/skin_window_table.h"

namespace skin {

// The caption buttons' actions come with the painted caption; until then there is nothing to act on.
void SkinFrame::OnCaptionButtonClick(int, int) {}

bool SkinFrame::AddCaptionButton(HWND, const qm::ByteBuffer&, const qm::Text&, qm::SkinCallback) { return false; }

int SkinFrame::HitTestCaptionButton(int, int, int) { return 0; }

int SkinFrame::FindMaximizeButton(int) { return 0; }

RECT SkinFrame::GetCaptionButtonsRect(HWND) { return RECT{}; }

bool SkinFrame::SetCaptionButtonPictures(HWND, std::optional<qm::ByteBuffer>, std::optional<qm::ByteBuffer>,
                                         std::optional<qm::ByteBuffer>, std::optional<qm::ByteBuffer>) {
  return false;
}

}  // namespace skin
