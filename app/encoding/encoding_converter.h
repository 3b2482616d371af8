#pragma once
// The "编码转换" page: its combo commands and buttons.
namespace app::EncodingConverter {

void OnUrlCommandSelected();
void OnCharsetCommandSelected();
void OnOneClickCommandSelected();
void OnCopyClick();
void OnSwapClick();
void OnClearClick();

}  // namespace app::EncodingConverter
