#include "forms/jpeg_decode.h"

#include <csetjmp>
#include <cstdio>

extern "C" {
#include <jpeglib.h>
}

namespace forms {
namespace {

// libjpeg's default error handler ends the process; ours jumps back to the decoder.
struct ErrorManager {
  jpeg_error_mgr base;
  std::jmp_buf jump;
};

void OnError(j_common_ptr info) { std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1); }
void OnMessage(j_common_ptr) {}

constexpr long kMaxPixels = 64L * 1024 * 1024;

// Only plain data lives in this frame, so a jump back from libjpeg skips no destructor;
// `out` belongs to the caller and is discarded there on failure.
bool Decode(const std::uint8_t* data, std::size_t size, DecodedPicture& out) {
  jpeg_decompress_struct info;
  ErrorManager err;
  info.err = jpeg_std_error(&err.base);
  err.base.error_exit = OnError;
  err.base.output_message = OnMessage;
  if (setjmp(err.jump)) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
  if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  info.out_color_space = JCS_EXT_BGRX;
  jpeg_start_decompress(&info);
  if (info.output_width == 0 || info.output_height == 0 ||
      static_cast<long>(info.output_width) * static_cast<long>(info.output_height) > kMaxPixels) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  out.width = static_cast<int>(info.output_width);
  out.height = static_cast<int>(info.output_height);
  out.bgrx.assign(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height) * 4, 0);
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = out.bgrx.data() + static_cast<std::size_t>(info.output_scanline) * info.output_width * 4;
    if (jpeg_read_scanlines(&info, &row, 1) != 1) break;  // data ended early: keep what came
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return true;
}

}  // namespace

bool DecodeJpeg(const std::uint8_t* data, std::size_t size, DecodedPicture& out) {
  if (!data || size < 4) return false;
  DecodedPicture picture;
  if (!Decode(data, size, picture)) return false;
  out = std::move(picture);
  return true;
}

}  // namespace forms
