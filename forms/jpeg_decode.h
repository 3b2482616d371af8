#pragma once
// JPEG decoding through libjpeg into a 32-bit top-down BGRX pixel buffer.
#include <cstdint>
#include <vector>

namespace forms {

struct DecodedPicture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> bgrx;  // width * height * 4
};

// False for anything that is not a decodable JPEG (no crash, no exit).
bool DecodeJpeg(const std::uint8_t* data, std::size_t size, DecodedPicture& out);

}  // namespace forms
