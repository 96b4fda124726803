// Any text as an input script: parsed without a crash, and when accepted,
// played into an input without one; an error is one short printable line.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/input/Input.h"
#include "engine/input/InputScript.h"

namespace {
// An error quotes a line short: a few hundred characters at most.
constexpr std::size_t kLongestError = 300;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  auto script = engine::InputScript::parse(text, error);
  if (!script) {
    if (error.size() > kLongestError) {
      std::fprintf(stderr, "error too long (%zu characters): %s\n", error.size(), error.c_str());
      std::abort();
    }
    for (char c : error) {
      if (static_cast<unsigned char>(c) < ' ' || static_cast<unsigned char>(c) >= 0x7f) std::abort();
    }
    return 0;
  }
  engine::Input input;
  script->playUntil(script->length(), input);
  if (!script->finished(script->length())) std::abort();
  return 0;
}
