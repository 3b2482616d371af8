#pragma once
// A script engine: the system's "ScriptControl" object, one per host, with its own COM
// apartment on the calling thread from construction to destruction.
#include <optional>

#include "app/script/dispatch.h"
#include "common/text.h"

namespace app {

using qm::ByteBuffer;
using qm::Text;

class ScriptHost {
 public:
  ScriptHost();   // CoInitialize, the control, its Error object, language "JScript"
  ~ScriptHost();  // the control released, then CoUninitialize
  // A further host on the same control and Error object.
  ScriptHost(const ScriptHost& other);
  ScriptHost& operator=(const ScriptHost&) = delete;

  // False when "ScriptControl" could not be created; every call then does nothing and
  // returns empty results.
  bool Created() const { return static_cast<bool>(control_); }
  // True when the last call raised an error (or could not be made).
  bool Failed() const { return failed_; }

  // "【第Line 行，第Column列 错误】【代码：Number】【源：Source】【描述：Description】【语句：Text】"
  Text ErrorText() const;
  // What went wrong in the last call: ErrorText when the control recorded the error,
  // otherwise the call's own description.
  Text FailureText() const;

  // Sets the language when given (anything but "JScript" is "VBScript"); returns the current one.
  Text Language(const std::optional<Text>& language = std::nullopt);
  Text Eval(const Text& expression);
  void ExecuteStatement(const Text& code);
  // Calls the named procedure with five texts; texts left out are empty.
  Text Run(const Text& name, const Text& t1 = {}, const Text& t2 = {}, const Text& t3 = {}, const Text& t4 = {},
           const Text& t5 = {});
  Text RunMixed(const Text& name, const Text& t1, long n2, long n3, const Text& t4, const Text& t5);
  ByteBuffer RunBytes(const Text& name, const Text& t1 = {}, const Text& t2 = {}, const Text& t3 = {},
                      const Text& t4 = {}, const Text& t5 = {});
  void Reset();
  void AddCode(const Text& code);

 private:
  // "Run" of the procedure with these arguments, texts and integers by value.
  com::Variant Call(const Text& name, std::initializer_list<const com::Variant*> args);
  com::Variant CallThroughEval(const Text& name, std::initializer_list<const com::Variant*> args);
  void Begin();
  void Record(HRESULT hr, const Text& description);

  com::Apartment apartment_;  // first in, last out
  com::Dispatch control_;
  com::Dispatch error_;
  bool failed_ = false;
  Text description_;
};

}  // namespace app
