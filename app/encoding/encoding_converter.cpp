#include "app/encoding/encoding_converter.h"

namespace app::EncodingConverter {

void OnUrlCommandSelected() {}
void OnCharsetCommandSelected() {}
void OnOneClickCommandSelected() {}
void OnCopyClick() {}
void OnSwapClick() {}
void OnClearClick() {}

}  // namespace app::EncodingConverter
