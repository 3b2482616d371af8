#pragma once
// Holder of the tutorial video's player object.
#include <unknwn.h>

namespace app {

class FlashPlayerHolder {
 public:
  FlashPlayerHolder() = default;
  ~FlashPlayerHolder() { Release(); }
  FlashPlayerHolder(const FlashPlayerHolder&) = delete;
  FlashPlayerHolder& operator=(const FlashPlayerHolder&) = delete;

  IUnknown* Get() const { return object_; }
  // Takes over one reference.
  void Reset(IUnknown* object = nullptr) {
    Release();
    object_ = object;
  }
  void Release() {
    if (object_) object_->Release();
    object_ = nullptr;
  }

 private:
  IUnknown* object_ = nullptr;
};

}  // namespace app
