#pragma once

namespace content {

// Drivers 0, 1 and 2 ("characterNo") as the greetings and the logs name them.
inline constexpr const char* kDriverNames[] = {"Kelmi", "Ostra", "Zuvan"};

}  // namespace content
