#pragma once

// Assertions for programmer errors: a broken invariant that no player input or
// data file can cause (a component with no object, a body with no record, a
// delayed call to a method that was never bound). They are active in Debug
// builds and in the sanitizer build, and compile to nothing in Release, where
// the code around them keeps its safe fallback.
//
// Run-time misuse that comes from data or the player is not an assertion: log
// a line that says what to do instead.

#if !defined(NDEBUG) || defined(RICKSHAW_SANITIZE)
#define RICKSHAW_ASSERTS_ON 1
#else
#define RICKSHAW_ASSERTS_ON 0
#endif

namespace engine::detail {
// Prints "file:line: assertion failed: expression (message)" to stderr and aborts.
[[noreturn]] void assertionFailed(const char* expression, const char* message, const char* file, int line);
}  // namespace engine::detail

#if RICKSHAW_ASSERTS_ON
#define RICKSHAW_ASSERT(condition, message)                                         \
  ((condition) ? static_cast<void>(0)                                               \
               : ::engine::detail::assertionFailed(#condition, message, __FILE__, __LINE__))
#else
#define RICKSHAW_ASSERT(condition, message) static_cast<void>(sizeof(static_cast<bool>(condition)))
#endif
