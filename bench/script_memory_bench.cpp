// Address space kept by script engines: a hundred function runs made each way, and the
// committed private memory the process holds afterwards.
#include <windows.h>

#include <cstdio>
#include <functional>
#include <string>

#include "app/script/js_formatter.h"
#include "app/script/script_host.h"
#include "tests/support/committed_memory.h"

namespace {

using app::com::Dispatch;
using app::com::Variant;
using qm::Text;

using testing_support::CommittedPrivateBytes;

const Text kScript =
    "function echo(a,b,c,d,e){ Math.floor = function(){return 7;}; return [a,b,c,d,e].join('|'); }";

// The untimed first run keeps one-time loading out of the figure. The change in committed private
// bytes is shown in MB with a sign, since it can also shrink.
void Measure(const char* name, int runs, const std::function<void()>& run) {
  run();  // what any first use loads
  const size_t before = CommittedPrivateBytes();
  for (int i = 0; i < runs; ++i) run();
  const double grown = (double(CommittedPrivateBytes()) - double(before)) / (1024 * 1024);
  std::printf("%-44s %4d runs  committed %+7.1f MB\n", name, runs, grown);
  std::fflush(stdout);
}

// "Run" with its five arguments in one array passed by reference: what Wine's control accepts.
void RunWithArgumentArray(const Dispatch& control) {
  // Five VARIANT elements from index 0; SafeArrayPutElement stores a copy, so each temporary text
  // can go at the end of its loop pass.
  SAFEARRAY* array = SafeArrayCreateVector(VT_VARIANT, 0, 5);
  for (LONG i = 0; i < 5; ++i) {
    Variant text = Variant::FromText("a");
    SafeArrayPutElement(array, &i, text.Get());
  }
  Variant procedure = Variant::FromText("echo"), byReference, result;
  // The second argument refers by reference to the local array pointer rather than holding the
  // array itself.
  byReference.Get()->vt = VT_BYREF | VT_ARRAY | VT_VARIANT;
  byReference.Get()->pparray = &array;
  control.Call(L"Run", {&procedure, &byReference}, &result);
  // Once the type is VT_EMPTY, the Variant no longer refers to the array, which SafeArrayDestroy
  // then frees.
  byReference.Get()->vt = VT_EMPTY;
  SafeArrayDestroy(array);
}

}  // namespace

void ScriptMemoryBench() {
  constexpr int kRuns = 100;
  // Each of these runs builds and drops a whole engine, so any growth is what remains after
  // teardown.
  Measure("new engine per run, ScriptHost::Run", kRuns, [] {
    app::ScriptHost host;
    host.ExecuteStatement(kScript);
    host.Run("echo", "a", "b");
  });
  Measure("new engine per run, Run by argument array", kRuns, [] {
    app::com::Apartment apartment;
    Dispatch control = Dispatch::Create(L"ScriptControl");
    control.PutProperty(L"Language", Variant::FromText("JScript"));
    Variant code = Variant::FromText(kScript);
    control.Call(L"ExecuteStatement", {&code});
    RunWithArgumentArray(control);
  });
  Measure("new engine per run, call on the code object", kRuns, [] {
    app::com::Apartment apartment;
    Dispatch control = Dispatch::Create(L"ScriptControl");
    control.PutProperty(L"Language", Variant::FromText("JScript"));
    Variant code = Variant::FromText(kScript);
    control.Call(L"ExecuteStatement", {&code});
    Variant a = Variant::FromText("a"), result;
    // Calls echo directly through the CodeObject with five arguments, without going through Run.
    control.Object(L"CodeObject").Call(L"echo", {&a, &a, &a, &a, &a}, &result);
  });
  // Defines the function but never calls it, which separates the cost of defining from the cost of
  // calling.
  Measure("new engine per run, statement only", kRuns, [] {
    app::ScriptHost host;
    host.ExecuteStatement(kScript);
  });
  // `kept` lasts through every run of the next measure; each run executes the statement again on
  // the same engine before calling.
  app::ScriptHost kept;
  Measure("one engine, ScriptHost::Run", kRuns, [&kept] {
    kept.ExecuteStatement(kScript);
    kept.Run("echo", "a", "b");
  });
  // The formatter script is loaded into a fresh engine on each run, then "go" is run on a small
  // function.
  Measure("new engine per layout, formatter", kRuns, [] {
    app::ScriptHost host;
    host.ExecuteStatement(app::JsFormatter);
    host.RunMixed("go", "function add(a,b){return Number(a)+Number(b);}", 0, 1, {}, {});
  });
}
