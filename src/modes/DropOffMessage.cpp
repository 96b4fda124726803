/*
 * Builds the drop-off money line: 250 gives "YOU GOT $250 Congrats."
 */
#include "modes/DropOffMessage.h"

namespace modes {

std::string DropOffMessage::forAmount(std::int32_t currencyGiven) {
  return "YOU GOT $" + std::to_string(currencyGiven) + " Congrats.";
}

}  // namespace modes
