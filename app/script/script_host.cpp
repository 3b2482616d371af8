/*
 * Wraps the script control so callers can load code, evaluate text and call script procedures
 * without handling COM results. Each call that reaches the control starts with Begin and ends by
 * handing its HRESULT to Record, so Failed and FailureText describe only the latest call.
 * Procedure calls try the control's Run first and fall back to CallThroughEval, which writes the
 * whole call as one expression for Eval.
 */
#include "app/script/script_host.h"

#include <cctype>
#include <string>
#include <vector>

namespace app {

using com::Dispatch;
using com::Variant;

ScriptHost::ScriptHost() {
  control_ = Dispatch::Create(L"ScriptControl");
  // The control registers this short name next to its full one; take either.
  if (!control_) control_ = Dispatch::Create(L"MSScriptControl.ScriptControl");
  // Without a control the host stays inert: error_ stays empty and no language is set.
  if (!control_) return;
  // The Error object is fetched once, read later by ErrorText and FailureText, and cleared by
  // Begin before each call.
  error_ = control_.Object(L"Error");
  Language("JScript");
}

// Shares the same control and Error object and copies the failure state; apartment_ is not in the
// list, so the copy gets its own default-constructed one.
ScriptHost::ScriptHost(const ScriptHost& other)
    : control_(other.control_), error_(other.error_), failed_(other.failed_), description_(other.description_) {}

// Both objects are released here in the body, before any member destructor runs, so they are gone
// before apartment_, declared first and therefore destroyed last, ends the apartment.
ScriptHost::~ScriptHost() {
  error_.Release();
  control_.Release();
}

void ScriptHost::Begin() {
  failed_ = false;
  description_.clear();
  // Clearing the control's own error record too keeps FailureText from reporting an error left by
  // an earlier call.
  if (error_) error_.Call(L"Clear", {});
}

void ScriptHost::Record(HRESULT hr, const Text& description) {
  if (SUCCEEDED(hr)) return;
  failed_ = true;
  if (!description.empty()) {
    description_ = description;
    return;
  }
  // Example: an HRESULT of 0x80004005 with no description is recorded as "0x80004005"; 16 bytes
  // hold those 10 characters and the terminator.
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
  // A non-zero Number means the script itself raised the error and the control holds its line and
  // source; otherwise the failure came from the call, and the text Record kept is used.
  if (error_ && SUCCEEDED(error_.GetProperty(L"Number", number)) && number.AsInt() != 0) return ErrorText();
  return description_;
}

Text ScriptHost::Language(const std::optional<Text>& language) {
  Begin();
  if (!control_) return {};
  Text description;
  if (language) {
    // Any name other than "JScript" selects VBScript, so a misspelt language never reaches the
    // control.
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

namespace {

// The text as a JScript string literal: quotes, backslashes and every character outside
// printable ASCII written as \uXXXX escapes.
std::wstring JScriptLiteral(const std::wstring& text) {
  std::wstring out = L"\"";
  for (wchar_t c : text) {
    if (c >= 0x20 && c < 0x7F && c != L'"' && c != L'\\') {
      out += c;
    } else {
      wchar_t escape[8];
      wsprintfW(escape, L"\\u%04X", static_cast<unsigned>(c));
      out += escape;
    }
  }
  return out + L"\"";
}

// The text as a VBScript expression: a quoted literal, with Chr() joined in for each control
// character, which no literal can hold (Wine's VBScript has no ChrW; Chr covers these).
std::wstring VBScriptLiteral(const std::wstring& text) {
  std::wstring out, run;
  auto add = [&out](const std::wstring& part) { out += (out.empty() ? L"" : L" & ") + part; };
  for (wchar_t c : text) {
    if (c >= 0x20) {
      run += c;
      if (c == L'"') run += c;
      continue;
    }
    // Example: a, a tab and b give "a" & Chr(9) & "b".
    if (!run.empty()) add(L"\"" + run + L"\"");
    run.clear();
    add(L"Chr(" + std::to_wstring(static_cast<unsigned>(c)) + L")");
  }
  // An empty text still yields "" so the call always receives an argument.
  if (!run.empty() || out.empty()) add(L"\"" + run + L"\"");
  return out;
}

bool IsVBScriptName(const Text& name) {
  // Only an ASCII letter followed by letters, digits or underscores passes, since the name is
  // pasted unquoted into the Eval expression.
  if (name.empty() || !std::isalpha(static_cast<unsigned char>(name[0]))) return false;
  for (char c : name)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
  return true;
}

}  // namespace

// Wine's control takes the arguments of "Run" only as one array passed by reference, and an
// engine that took such a call keeps megabytes of address space after it is released. The
// same call written as an expression for "Eval" keeps nothing.
Variant ScriptHost::CallThroughEval(const Text& name, std::initializer_list<const Variant*> args) {
  Variant result, language;
  control_.GetProperty(L"Language", language);
  const bool jscript = language.AsText() == "JScript";
  const Text undefined = "'" + name + "' 未定义";
  Text description;
  std::wstring callee;
  if (jscript) {
    // Looked up on the global object as "Run" looks it up, whatever the name holds.
    callee = L"this[" + JScriptLiteral(com::WideFromGbk(name)) + L"]";
    Variant check = Variant::FromWide(L"typeof " + callee), kind;
    HRESULT hr = control_.Call(L"Eval", {&check}, &kind, &description);
    if (FAILED(hr)) {
      Record(hr, description);
      return result;
    }
    // A missing procedure is reported with the same message Call uses for an unknown name, rather
    // than with whatever Eval of the call would raise.
    if (kind.AsText() == "undefined") {
      Record(DISP_E_UNKNOWNNAME, undefined);
      return result;
    }
  } else {
    if (!IsVBScriptName(name)) {
      Record(DISP_E_UNKNOWNNAME, undefined);
      return result;
    }
    callee = com::WideFromGbk(name);
  }
  std::wstring call = callee + L"(";
  for (const Variant* arg : args) {
    if (call.back() != L'(') call += L",";
    // Texts become quoted literals in the current language; every other Variant is written as the
    // integer AsInt gives. Example: RunMixed("go", "x", 0, 1, "", "") under JScript evaluates
    // this["go"]("x",0,1,"","").
    if (arg->Type() == VT_BSTR)
      call += jscript ? JScriptLiteral(arg->AsWide()) : VBScriptLiteral(arg->AsWide());
    else
      call += std::to_wstring(arg->AsInt());
  }
  Variant expression = Variant::FromWide(call + L")");
  Record(control_.Call(L"Eval", {&expression}, &result, &description), description);
  return result;
}

Variant ScriptHost::Call(const Text& name, std::initializer_list<const Variant*> args) {
  Begin();
  Variant result;
  if (!control_) return result;
  Variant procedure = Variant::FromText(name);
  Text description;
  // "Run" takes its arguments as a parameter list. Wine's control refuses the list before
  // anything runs; Windows never refuses it.
  std::vector<const Variant*> list{&procedure};
  list.insert(list.end(), args.begin(), args.end());
  HRESULT hr = control_.Call(L"Run", list, &result, &description);
  // Only a refused parameter count falls back; Begin has already run, so CallThroughEval records
  // into fresh state.
  if (hr == DISP_E_BADPARAMCOUNT) return CallThroughEval(name, args);
  // Both codes mean the script defines no such procedure, reported with the same text
  // CallThroughEval uses.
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
