#include "app/encoding/encoding_converter.h"

#include <functional>

#include "app/encoding/conversions.h"
#include "app/main_window.h"
#include "app/main_window_units.h"
#include "forms/runtime.h"
#include "forms/services.h"

namespace app::EncodingConverter {
namespace {

constexpr const char* kInputBox = units::EncodeInput;
constexpr const char* kOutputBox = units::EncodeOutput;
constexpr const char* kUrlCombo = units::UrlCommands;
constexpr const char* kCharsetCombo = units::CharsetCommands;
constexpr const char* kOneClickCombo = units::OneClickCommands;

// Messages are dispatched after this much work, not more often.
constexpr int kPumpIntervalMs = 5;

// Bumped by every command and by "交换" and "清空". A conversion that finds it changed after
// dispatching messages has been overtaken by the user and drops its result, so a late
// finish never overwrites what a newer command or button put into the boxes.
unsigned g_generation = 0;

forms::EditBox* Box(const char* name) {
  forms::Form* form = MainForm();
  return form ? &form->Get<forms::EditBox>(name) : nullptr;
}

int ChosenItem(const char* combo) {
  forms::Form* form = MainForm();
  return form ? form->Get<forms::ComboBox>(combo).Current() : -1;
}

// Read afresh each time: messages dispatched meanwhile may have changed the box.
Text Input() {
  forms::EditBox* box = Box(kInputBox);
  return box ? box->GetText() : Text();
}

class PagePacer final : public Pacer {
 public:
  PagePacer() : generation_(++g_generation) {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    interval_ = f.QuadPart * kPumpIntervalMs / 1000;
    last_ = Now();
  }

  bool Step() override {
    if (!Current()) return false;
    if (Now() - last_ < interval_) return true;
    forms::PumpMessages();
    last_ = Now();
    return Current();
  }

  // Still the latest command, and the page still there.
  bool Current() const { return generation_ == g_generation && !forms::Ending() && MainForm(); }

 private:
  static long long Now() {
    LARGE_INTEGER t;
    QueryPerformanceCounter(&t);
    return t.QuadPart;
  }
  unsigned generation_;
  long long interval_ = 0;
  long long last_ = 0;
};

void RunCommand(const std::function<Text(PagePacer&)>& work) {
  if (!MainForm()) return;
  PagePacer pacer;
  Text result = work(pacer);
  if (!pacer.Current()) return;
  if (forms::EditBox* out = Box(kOutputBox)) out->SetText(result);
}

Text EncodingReport(PagePacer& p) {
  Text report = "URL编码(GBK)：" + UrlEncode(Input(), true, false, &p);
  if (!p.Current()) return {};
  report += "\r\nURL编码(UTF-8)：" + UrlEncode(Input(), true, true, &p);
  if (!p.Current()) return {};
  report += "\r\nGB2312->UTF-8：" + GbkToUtf8(Input(), &p);
  report += "\r\nBase64编码：" + Base64Encode(qm::BytesFromText(Input()), &p);
  return report;
}

Text DecodingReport(PagePacer& p) {
  Text report = "URL解码(GBK)：" + UrlDecode(Input(), false, &p);
  if (!p.Current()) return {};
  report += "\r\nURL解码(UTF-8)：" + UrlDecode(Input(), true, &p);
  if (!p.Current()) return {};
  report += "\r\nUTF-8->GB2312：" + Utf8ToGbk(Input(), &p);
  report += "\r\nBase64解码：" + qm::TextFromBytes(Base64Decode(Input(), &p));
  return report;
}

}  // namespace

void OnUrlCommandSelected() {
  const int item = ChosenItem(kUrlCombo);
  if (item < 1 || item > 4) return;  // 0 is the title
  RunCommand([item](PagePacer& p) {
    const bool utf8 = item >= 3;
    return item % 2 ? UrlEncode(Input(), true, utf8, &p) : UrlDecode(Input(), utf8, &p);
  });
}

void OnCharsetCommandSelected() {
  const int item = ChosenItem(kCharsetCombo);
  if (item < 1 || item > 6) return;  // 0 is the title
  RunCommand([item](PagePacer& p) -> Text {
    switch (item) {
      case 1: return qm::TextFromBytes(AnsiToUnicode(Input()));
      case 2: return UnicodeToAnsi(qm::BytesFromText(Input()));
      case 3: return GbkToUtf8(Input(), &p);
      case 4: return Utf8ToGbk(Input(), &p);
      case 5: return Base64Encode(qm::BytesFromText(Input()), &p);
      default: return qm::TextFromBytes(Base64Decode(Input(), &p));
    }
  });
}

void OnOneClickCommandSelected() {
  const int item = ChosenItem(kOneClickCombo);
  if (item < 0) return;  // nothing chosen
  RunCommand(item == 0 ? EncodingReport : DecodingReport);
}

void OnCopyClick() {
  if (forms::EditBox* out = Box(kOutputBox)) forms::SetClipboardText(out->GetText());
}

void OnSwapClick() {
  forms::EditBox* in = Box(kInputBox);
  forms::EditBox* out = Box(kOutputBox);
  if (!in || !out) return;
  ++g_generation;
  Text a = in->GetText();
  Text b = out->GetText();
  in->SetText(b);
  out->SetText(a);
}

void OnClearClick() {
  forms::EditBox* in = Box(kInputBox);
  forms::EditBox* out = Box(kOutputBox);
  if (!in || !out) return;
  ++g_generation;
  in->SetText({});
  out->SetText({});
}

}  // namespace app::EncodingConverter
