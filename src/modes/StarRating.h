#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace modes {

struct Rating {
  int stars = 0;             // star images shown, the first ones of the panel
  std::string_view message;  // typed out on the rating panel
};

// The carrier drop-off's rating from the hits of the run: five stars with no
// hit, four with one, two with two or more. There is no three- or one-star
// rating. It reads the hit counter, so a run whose allowance was restored by a
// paid repair is rated as if it had no hit.
class StarRating {
 public:
  static constexpr std::string_view kFiveStarMessage = "CONGRATS YOU GOT FIVE STAR RATING KEEP IT UP.";
  static constexpr std::string_view kFourStarMessage = "CONGRATS YOU GOT FOUR STAR RATING KEEP IT UP.";
  static constexpr std::string_view kTwoStarMessage = "YOU GOT TWO STAR RATING NEXT TIME BE CAREFULL.";

  // allowedHits: the level's allowance; hitsLeft: what the hit counter shows.
  // Empty when the counter shows more than the allowance, which no run reaches.
  static std::optional<Rating> rate(std::int32_t allowedHits, std::int32_t hitsLeft);
};

}  // namespace modes
