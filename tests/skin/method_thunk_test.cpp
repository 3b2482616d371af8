// Method thunks and the callback call, at the machine level: what the method receives, what
// the caller gets back and finds unchanged, and which requests are refused.
#include <gtest/gtest.h>
#include <windows.h>

#include <climits>
#include <cstdarg>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "skin/frame/method_thunk.h"
#include "skin/frame/skin_callback.h"
#if defined(__i386__)
#include "tests/skin/thunk_probe.h"
#endif

namespace {

// The object a thunk is bound to. `id` makes each method result distinct (0x1000 + id), and
// `argumentsToRead` tells `Method` how many stack values to pull. `received` keeps those values
// cut to 32 bits, and `fpuSeen` holds the x87 control word seen inside the method.
struct Target {
  Target(int id = 0, int argumentsToRead = 0) : id(id), argumentsToRead(argumentsToRead) {}
  int id;
  int argumentsToRead;
  std::vector<std::uint32_t> received;
  std::uint32_t fpuSeen = 0;
};

// On 32-bit x86 this stores the live x87 control word with fnstcw; on any other target it returns
// 0, so `fpuSeen` only means something under i386.
std::uint32_t FpuControlWord() {
#if defined(__i386__)
  std::uint16_t cw = 0;
  asm volatile("fnstcw %0" : "=m"(cw));
  return cw;
#else
  return 0;
#endif
}

// A method entry that reads as many arguments as its object expects; cdecl, so it suits
// every argument count.
std::intptr_t Method(Target* const* self, ...) {
  // The thunk's first argument points at a slot holding the object pointer, so one dereference
  // reaches the bound Target.
  Target* target = *self;
  va_list ap;
  va_start(ap, self);
  // Reads exactly `argumentsToRead` values; the ecx test sets 3 for a two-argument thunk because
  // the passed ecx arrives as an extra leading value.
  for (int i = 0; i < target->argumentsToRead; ++i)
    target->received.push_back(static_cast<std::uint32_t>(va_arg(ap, std::uintptr_t)));
  va_end(ap);
  // Taken inside the method, after the arguments are read, so the i386 test can compare it with
  // the word the caller set and the one it finds afterwards.
  target->fpuSeen = FpuControlWord();
  // For example, a Target with id 3 makes this return 0x1003.
  return 0x1000 + target->id;
}

std::vector<std::uint32_t> Arguments(int n) {
  std::vector<std::uint32_t> args;
  // Each value differs from the others, so loss or reordering shows: n = 3 gives 0xA0000000,
  // 0xA0000007, 0xA000000E.
  for (int i = 0; i < n; ++i) args.push_back(0xA0000000u + static_cast<std::uint32_t>(i) * 7);
  return args;
}

#if defined(__i386__)
// The probe can push any count, so the bounds are covered: 0 and 256 are built, while 257 is
// refused in the refusal test.
const int kCounts[] = {0, 1, 2, 4, 256};
#else
const int kCounts[] = {1, 2, 4};  // the counts the program builds
#endif

// Calls a thunk as the system would, with `args`; the result.
std::uintptr_t CallThunk(const skin::MethodThunk& thunk, const std::vector<std::uint32_t>& args) {
  // The address of the thunk's code, which is called as if it were a plain function.
  std::uintptr_t code = skin::ByteSetAddress(thunk);
#if defined(__i386__)
  // The probe pushes `args`, calls `code` and records the result, the registers and the stack
  // bytes the callee removed.
  skin_tests::ProbeCall call;
  call.code = code;
  call.args = args.data();
  call.count = static_cast<std::uint32_t>(args.size());
  skin_tests::ThunkProbeCall(&call);
  return call.result;
#else
  using U = std::uintptr_t;
  // Only arities with a cast here can be called; any other count records a failure and returns 0.
  switch (args.size()) {
    case 1: return reinterpret_cast<U (*)(U)>(code)(args[0]);
    case 2: return reinterpret_cast<U (*)(U, U)>(code)(args[0], args[1]);
    case 4: return reinterpret_cast<U (*)(U, U, U, U)>(code)(args[0], args[1], args[2], args[3]);
    default: ADD_FAILURE() << "no call of " << args.size() << " arguments here"; return 0;
  }
#endif
}

TEST(MethodThunk, CallsTheMethodWithTheObjectFirstAndTheArgumentsInOrder) {
  for (int n : kCounts)
    for (bool callerPops : {false, true}) {
      SCOPED_TRACE("N " + std::to_string(n) + (callerPops ? ", caller pops" : ""));
      // An id of n + 1 gives each count its own expected result, e.g. n = 4 expects 0x1005.
      Target target{n + 1, n};
      // The arguments after the count are the ecx flag (off) and whether the caller removes the
      // arguments.
      auto thunk = skin::BuildMethodThunk(&target, &Method, n, false, callerPops);
      ASSERT_FALSE(thunk.Empty());
      auto args = Arguments(n);
      // Only the low 32 bits are compared, since the method's intptr_t result is widened to
      // uintptr_t on the way back.
      EXPECT_EQ(static_cast<std::uint32_t>(CallThunk(thunk, args)), 0x1000u + target.id);
      EXPECT_EQ(target.received, args);
    }
}

TEST(MethodThunk, TwoThunksOfOneMethodReachTheirOwnObjects) {
  Target first{1, 1}, second{2, 1};
  auto a = skin::BuildMethodThunk(&first, &Method, 1);
  auto b = skin::BuildMethodThunk(&second, &Method, 1);
  // Calling b before a shows each thunk is bound to its own object regardless of build or call
  // order.
  EXPECT_EQ(CallThunk(b, {5}), 0x1002u);
  EXPECT_EQ(CallThunk(a, {6}), 0x1001u);
  EXPECT_EQ(first.received, std::vector<std::uint32_t>{6});
  EXPECT_EQ(second.received, std::vector<std::uint32_t>{5});
}

TEST(MethodThunk, RefusedRequestsGiveTheEmptyThunk) {
  Target target;
  struct Case {
    const char* what;
    std::uintptr_t method;
    int n;
    bool passEcx;
  } cases[] = {
      {"no method", 0, 4, false},
      {"257 arguments", reinterpret_cast<std::uintptr_t>(&Method), 257, false},
      {"negative count", reinterpret_cast<std::uintptr_t>(&Method), -1, false},
#if !defined(__i386__)
      {"no arguments here", reinterpret_cast<std::uintptr_t>(&Method), 0, false},
      {"three arguments here", reinterpret_cast<std::uintptr_t>(&Method), 3, false},
      {"ecx here", reinterpret_cast<std::uintptr_t>(&Method), 4, true},
#endif
  };
  for (auto& c : cases) {
    // The integer-address overload, so a zero method and out-of-range counts can be passed
    // directly.
    auto thunk = skin::BuildMethodThunk(reinterpret_cast<std::uintptr_t>(&target), c.method, c.n, c.passEcx);
    // A refused request must look empty on all three observers: Empty(), a zero size and a zero
    // code address.
    EXPECT_TRUE(thunk.Empty()) << c.what;
    EXPECT_EQ(thunk.Size(), 0u) << c.what;
    EXPECT_EQ(skin::ByteSetAddress(thunk), 0u) << c.what;
  }
}

TEST(MethodThunk, LivesInExecuteOnlyPagesReleasedWithIt) {
  Target target{0, 4};
  MEMORY_BASIC_INFORMATION info{};
  void* code = nullptr;
  {
    // The thunk lives only in this scope, so the query after it sees the state once the thunk is
    // destroyed.
    auto thunk = skin::BuildMethodThunk(&target, &Method, 4);
    code = reinterpret_cast<void*>(skin::ByteSetAddress(thunk));
    ASSERT_NE(code, nullptr);
    ASSERT_NE(VirtualQuery(code, &info, sizeof info), 0u);
    EXPECT_EQ(info.State, static_cast<DWORD>(MEM_COMMIT));
    EXPECT_EQ(info.Protect, static_cast<DWORD>(PAGE_EXECUTE_READ));  // not writable once built
  }
  ASSERT_NE(VirtualQuery(code, &info, sizeof info), 0u);
  // MEM_FREE after the scope shows the thunk's whole allocation was released, not just
  // decommitted.
  EXPECT_EQ(info.State, static_cast<DWORD>(MEM_FREE));
}

#if defined(__i386__)
// What the caller finds after the call, and what the method saw of the FPU.
TEST(MethodThunk, RemovesItsArgumentsUnlessTheCallerPopsAndKeepsTheCallersRegisters) {
  for (int n : kCounts)
    for (bool callerPops : {false, true}) {
      SCOPED_TRACE("N " + std::to_string(n) + (callerPops ? ", caller pops" : ""));
      Target target{0, n};
      auto thunk = skin::BuildMethodThunk(&target, &Method, n, false, callerPops);
      auto args = Arguments(n);
      skin_tests::ProbeCall call;
      call.code = skin::ByteSetAddress(thunk);
      call.args = args.data();
      call.count = static_cast<std::uint32_t>(n);
      // A marker value that must come back unchanged in `ecxAfter`.
      call.ecx = 0x44444444;
      call.fpuControl = 0x0C7F;  // 24-bit precision, rounding toward zero
      skin_tests::ThunkProbeCall(&call);
      // Callee-removed arguments cost 4 bytes each, e.g. n = 256 removes 1024; caller-pops thunks
      // remove none.
      EXPECT_EQ(call.bytesRemoved, callerPops ? 0u : 4u * n);
      EXPECT_EQ(call.ebx, skin_tests::kEbxMarker);
      EXPECT_EQ(call.ecxAfter, 0x44444444u);
      EXPECT_EQ(call.esi, skin_tests::kEsiMarker);
      EXPECT_EQ(call.edi, skin_tests::kEdiMarker);
      EXPECT_EQ(target.fpuSeen, 0x037Fu);       // initialised for the method
      EXPECT_EQ(call.fpuAfter, 0x0C7Fu);        // the caller's own again
    }
}

TEST(MethodThunk, PassingEcxPutsItBeforeTheArguments) {
  Target target{0, 3};
  // With ecx passed, the method receives three values for two stack arguments.
  auto thunk = skin::BuildMethodThunk(&target, &Method, 2, true);
  std::uint32_t args[] = {5, 6};
  skin_tests::ProbeCall call;
  call.code = skin::ByteSetAddress(thunk);
  call.args = args;
  call.count = 2;
  call.ecx = 0x0BADF00D;
  skin_tests::ThunkProbeCall(&call);
  EXPECT_EQ(target.received, (std::vector<std::uint32_t>{0x0BADF00D, 5, 6}));
  // Only the two stack arguments are removed; ecx never occupied the caller's stack.
  EXPECT_EQ(call.bytesRemoved, 8u);
  EXPECT_EQ(call.ecxAfter, 0x0BADF00Du);
}

// A cdecl routine with the right types, used to show the type check rejects the wrong convention.
std::int32_t __attribute__((cdecl)) CdeclRoutine(std::int32_t, std::int32_t) { return 0; }
static_assert(!std::is_constructible_v<qm::SkinCallback, decltype(&CdeclRoutine)>,
              "a routine that leaves its arguments is no skin callback");
#endif

// Callbacks of each length the skin objects use, and one longer.
std::vector<std::int32_t> got;
// Counts calls across both invocations of a case; reset before each case.
int callCount = 0;
// Each callback stores its arguments in `got` and returns 40 plus its arity (`FiveArguments`
// returns 45).
std::int32_t QM_SKIN_CALLBACK NoArguments() {
  ++callCount;
  got.clear();
  return 40;
}
std::int32_t QM_SKIN_CALLBACK OneArgument(std::int32_t a) {
  ++callCount;
  got = {a};
  return 41;
}
std::int32_t QM_SKIN_CALLBACK TwoArguments(std::int32_t a, std::int32_t b) {
  ++callCount;
  got = {a, b};
  return 42;
}
std::int32_t QM_SKIN_CALLBACK FiveArguments(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d,
                                            std::int32_t e) {
  ++callCount;
  got = {a, b, c, d, e};
  return 45;
}
// Taken as a callback only through the integer constructor, which bypasses the type check, and
// invoked with callerPops true.
std::int32_t __attribute__((cdecl)) LeavesItsArguments(std::int32_t a, std::int32_t b) {
  ++callCount;
  got = {a, b};
  return 46;
}
// Parameter types must be exact: a short parameter makes the pointer unacceptable.
static_assert(!std::is_constructible_v<qm::SkinCallback, std::int32_t QM_SKIN_CALLBACK (*)(int, short)>);

TEST(InvokeSkinCallback, PassesTheListFirstElementFirstAndReturnsTheResult) {
  struct Case {
    qm::SkinCallback callback;
    std::vector<std::int32_t> list;
    bool callerPops;
    std::int32_t result;
  } cases[] = {
      {NoArguments, {}, false, 40},
      {OneArgument, {7}, false, 41},
      {TwoArguments, {3, 2}, false, 42},
      {FiveArguments, {1, -2, 3, INT_MIN, INT_MAX}, false, 45},
      {qm::SkinCallback(reinterpret_cast<std::uintptr_t>(&LeavesItsArguments)), {9, 8}, true, 46},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.list.size()) + " integers");
    callCount = 0;
    // A sentinel that only a real call overwrites; `NoArguments` clears it to match the empty
    // list.
    got = {-99};
    // Twice over: a stack the first call left wrong would show in the second.
    EXPECT_EQ(skin::InvokeSkinCallback(c.callback, c.list, c.callerPops), c.result);
    EXPECT_EQ(skin::InvokeSkinCallback(c.callback, c.list, c.callerPops), c.result);
    EXPECT_EQ(callCount, 2);
    EXPECT_EQ(got, c.list);
  }
}

TEST(InvokeSkinCallback, NoCallbackIsNotCalled) {
  callCount = 0;
  // An empty callback and nullptr both return 0 without calling anything.
  EXPECT_EQ(skin::InvokeSkinCallback(qm::SkinCallback{}, {1}), 0);
  EXPECT_EQ(skin::InvokeSkinCallback(nullptr, {}), 0);
  EXPECT_EQ(callCount, 0);
}

TEST(InvokeSkinCallback, AThunkAsCallbackReachesItsObjectsMethod) {
  Target target{3, 1};
  auto thunk = skin::BuildMethodThunk(&target, &Method, 1);
  // The thunk's address serves as a one-argument callback, so the call reaches `Method` on target
  // and yields 0x1003.
  EXPECT_EQ(skin::InvokeSkinCallback(qm::SkinCallback(skin::ByteSetAddress(thunk)), {77}), 0x1003);
  EXPECT_EQ(target.received, std::vector<std::uint32_t>{77});
}

}  // namespace
