#pragma once
// The picture routines behind the skin settings: a picture's average colour and a background
// picture with its inner edges faded into a colour.
#include <cstdint>
#include <optional>

#include "common/colour.h"
#include "common/text.h"

namespace skin {

// Average colour of a picture (from `fileName` when given and not empty, else from the bytes)
// over `samples` pixels at fixed pseudo-random places, as a COLORREF with 255 in the top byte.
// Columns are drawn from 1 (or W - right margin) to W - 1, rows likewise; a picture one pixel
// wide or high samples its only column or row. A picture that does not decode, or no samples,
// gives 0xFF000000.
qm::Colour AverageColour(const qm::ByteBuffer& picture, int samples, std::optional<int> rightMargin = std::nullopt,
                         std::optional<int> bottomMargin = std::nullopt,
                         std::optional<qm::Text> fileName = std::nullopt);

// The COLORREF of a GDI+ ARGB colour (red and blue exchanged, top byte 0); its alpha goes to `alpha`.
qm::Colour ArgbToColorRef(std::uint32_t argb, int& alpha);

// PNG bytes of the picture with its side edge (right when `fadeRight`, else left) and its
// bottom edge faded into `colour` over `fadeWidth` pixels (30 % of the width when not given;
// the bottom band uses the same width). Empty when the picture does not decode.
qm::ByteBuffer PrepareBackground(const qm::ByteBuffer& picture, std::optional<int> fadeWidth, qm::Colour colour,
                                 std::optional<int> fadeRight = std::nullopt,
                                 std::optional<qm::Text> fileName = std::nullopt);

}  // namespace skin
