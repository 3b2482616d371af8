#pragma once
// Inside graphics/ only: a scaling or rotation about a centre as three steps of one transform
// (translate, scale or rotate, translate back), each with the same matrix order. Appended
// (order not 0) the centre moves to the origin first; prepended the steps go in the reverse
// order so that the points still meet them in that sequence. Every step runs; the result is
// false when any of them failed, and the last status is that of the first failure.
#include "graphics/flat_api.h"

namespace graphics {

template <class Translate, class Middle>
bool TransformAboutCentre(float cx, float cy, int order, Translate translate, Middle middle) {
  Gdiplus::GpStatus steps[3];
  if (order != 0) {
    steps[0] = translate(-cx, -cy);
    steps[1] = middle();
    steps[2] = translate(cx, cy);
  } else {
    steps[0] = translate(cx, cy);
    steps[1] = middle();
    steps[2] = translate(-cx, -cy);
  }
  for (auto status : steps)
    if (status != Gdiplus::Ok) return Record(status);
  return Record(Gdiplus::Ok);
}

}  // namespace graphics
