#pragma once

namespace content {

struct GameplayContext;

// The carrier level chosen in the menu, under an inactive "Carrier Control"
// that the level controller wakes: the driver on foot beside the parked
// rickshaw, its boarding zone, the passengers at the pick-up, the arrows,
// zones and checkpoint gates of the route to the drop-off, and the
// carrier's own screens.
void buildCarrierScene(const GameplayContext& context);

}  // namespace content
