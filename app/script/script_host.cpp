#include "app/script/script_host.h"

#include <string>
#include <vector>

namespace app {

using com::Dispatch;
using com::Variant;

ScriptHost::ScriptHost() {
  control_ = Dispatch::Create(L"ScriptControl");
  // The control registers this short name next to its full one; take either.
  if (!control_) control_ = Dispatch::Create(L"MSScriptControl.ScriptControl");
  if (!control_) return;
  error_ = control_.Object(L"Error");
  Language("JScript");
}

ScriptHost::ScriptHost(const ScriptHost& other)
    : control_(other.control_), error_(other.error_), failed_(other.failed_), description_(other.description_) {}

ScriptHost::~ScriptHost() {
  error_.Release();
  control_.Release();
}

void ScriptHost::Begin() {
  failed_ = false;
  description_.clear();
  if (error_) error_.Call(L"Clear", {});
}

void ScriptHost::Record(HRESULT hr, const Text& description) {
  if (SUCCEEDED(hr)) return;
  failed_ = true;
  if (!description.empty()) {
    description_ = description;
    return;
  }
  char code[16];
  wsprintfA(code, "0x%08lX", static_cast<unsigned long>(hr));
  description_ = code;
}

Text ScriptHost::ErrorText() const {
  Variant line, column, number, source, description, text;
  if (error_) {
    error_.GetProperty(L"Line", line);
    error_.GetProperty(L"Column", column);
    error_.GetProperty(L"Number", number);
    error_.GetProperty(L"Source", source);
    error_.GetProperty(L"Description", description);
    error_.GetProperty(L"Text", text);
  }
  return "【第" + std::to_string(line.AsInt()) + " 行，第" + std::to_string(column.AsInt()) + "列 错误】【代码：" +
         std::to_string(number.AsInt()) + "】【源：" + source.AsText() + "】【描述：" + description.AsText() +
         "】【语句：" + text.AsText() + "】";
}

Text ScriptHost::FailureText() const {
  Variant number;
  if (error_ && SUCCEEDED(error_.GetProperty(L"Number", number)) && number.AsInt() != 0) return ErrorText();
  return description_;
}

Text ScriptHost::Language(const std::optional<Text>& language) {
  Begin();
  if (!control_) return {};
  Text description;
  if (language) {
    HRESULT hr = control_.PutProperty(L"Language", Variant::FromText(*language == "JScript" ? "JScript" : "VBScript"),
                                      &description);
    Record(hr, description);
  }
  Variant current;
  control_.GetProperty(L"Language", current);
  return current.AsText();
}

Text ScriptHost::Eval(const Text& expression) {
  Begin();
  if (!control_) return {};
  Variant argument = Variant::FromText(expression), result;
  Text description;
  Record(control_.Call(L"Eval", {&argument}, &result, &description), description);
  return result.AsText();
}

void ScriptHost::ExecuteStatement(const Text& code) {
  Begin();
  if (!control_) return;
  Variant argument = Variant::FromText(code);
  Text description;
  Record(control_.Call(L"ExecuteStatement", {&argument}, nullptr, &description), description);
}

void ScriptHost::Reset() {
  Begin();
  if (!control_) return;
  Text description;
  Record(control_.Call(L"Reset", {}, nullptr, &description), description);
}

void ScriptHost::AddCode(const Text& code) {
  Begin();
  if (!control_) return;
  Variant argument = Variant::FromText(code);
  Text description;
  Record(control_.Call(L"AddCode", {&argument}, nullptr, &description), description);
}

Variant ScriptHost::Call(const Text& name, std::initializer_list<const Variant*> args) {
  Begin();
  Variant result;
  if (!control_) return result;
  Variant procedure = Variant::FromText(name);
  Text description;
  // "Run" takes its arguments as a parameter list. Wine's control refuses the list (before
  // anything runs) and wants them as one array passed by reference instead; Windows never
  // refuses the list.
  std::vector<const Variant*> list{&procedure};
  list.insert(list.end(), args.begin(), args.end());
  HRESULT hr = control_.Call(L"Run", list, &result, &description);
  if (hr == DISP_E_BADPARAMCOUNT) {
    SAFEARRAY* array = SafeArrayCreateVector(VT_VARIANT, 0, static_cast<ULONG>(args.size()));
    if (!array) {
      Record(E_OUTOFMEMORY, {});
      return result;
    }
    LONG index = 0;
    for (const Variant* arg : args) {
      SafeArrayPutElement(array, &index, const_cast<VARIANT*>(arg->Get()));
      ++index;
    }
    Variant byReference;
    byReference.Get()->vt = VT_BYREF | VT_ARRAY | VT_VARIANT;
    byReference.Get()->pparray = &array;
    result = Variant();
    hr = control_.Call(L"Run", {&procedure, &byReference}, &result, &description);
    byReference.Get()->vt = VT_EMPTY;  // the array is ours, not the variant's
    SafeArrayDestroy(array);
  }
  if (hr == DISP_E_UNKNOWNNAME || hr == DISP_E_MEMBERNOTFOUND) description = "'" + name + "' 未定义";
  Record(hr, description);
  return result;
}

Text ScriptHost::Run(const Text& name, const Text& t1, const Text& t2, const Text& t3, const Text& t4,
                     const Text& t5) {
  Variant a1 = Variant::FromText(t1), a2 = Variant::FromText(t2), a3 = Variant::FromText(t3),
          a4 = Variant::FromText(t4), a5 = Variant::FromText(t5);
  return Call(name, {&a1, &a2, &a3, &a4, &a5}).AsText();
}

Text ScriptHost::RunMixed(const Text& name, const Text& t1, long n2, long n3, const Text& t4, const Text& t5) {
  Variant a1 = Variant::FromText(t1), a2 = Variant::FromInt(n2), a3 = Variant::FromInt(n3),
          a4 = Variant::FromText(t4), a5 = Variant::FromText(t5);
  return Call(name, {&a1, &a2, &a3, &a4, &a5}).AsText();
}

ByteBuffer ScriptHost::RunBytes(const Text& name, const Text& t1, const Text& t2, const Text& t3, const Text& t4,
                                const Text& t5) {
  Variant a1 = Variant::FromText(t1), a2 = Variant::FromText(t2), a3 = Variant::FromText(t3),
          a4 = Variant::FromText(t4), a5 = Variant::FromText(t5);
  return Call(name, {&a1, &a2, &a3, &a4, &a5}).AsBytes();
}

}  // namespace app
