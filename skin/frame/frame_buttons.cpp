#include "skin/frame/skin_frame.h"

#include "skin/skin_window_table.h"

namespace skin {

bool SkinFrame::MakeIconButton(HWND button, const qm::ByteBuffer&, int, const qm::Text&) {
  return FindSkinAncestor(button) != 0;
}

bool SkinFrame::MakePictureButton(HWND button, const qm::ByteBuffer&, const qm::ByteBuffer&, const qm::ByteBuffer&,
                                  const qm::ByteBuffer&, const qm::Text&) {
  return FindSkinAncestor(button) != 0;
}

}  // namespace skin
