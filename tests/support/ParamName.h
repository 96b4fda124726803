#pragma once

#include <cmath>
#include <string>

namespace testing_support {

// A number as a word gtest accepts in a test name (letters, digits and
// underscores only): 3 -> "3", -0.5 -> "Minus0_5", 2.25 -> "2_25". Test names
// built from the parameter stay the same from run to run and from build to
// build, unlike gtest's dump of the parameter's bytes.
inline std::string paramName(double value) {
  constexpr long long kScale = 10000;  // four decimals are kept
  const long long scaled = std::llround(std::fabs(value) * static_cast<double>(kScale));
  std::string word = scaled > 0 && value < 0.0 ? "Minus" : "";
  word += std::to_string(scaled / kScale);
  std::string decimals = std::to_string(kScale + scaled % kScale).substr(1);
  while (!decimals.empty() && decimals.back() == '0') decimals.pop_back();
  if (!decimals.empty()) word += '_' + decimals;
  return word;
}

}  // namespace testing_support
