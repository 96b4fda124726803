#pragma once

namespace engine {
class Engine;
}

namespace app {

// What a player sees of a carrier level, told one line per phase as it
// happens: the greeting, boarding, the passengers walking over and seated,
// the money message, the stars and what the level paid.
class CarrierReport {
 public:
  explicit CarrierReport(engine::Engine& engine) : engine_(engine) {}

  // Looks at the level after a frame and tells what is new; true once the
  // level's end panel is up.
  bool watch();
  // The closing line: the outcome, stars, fuel and hits, and what is open now.
  void finish(bool decided);

  static constexpr double kCapSeconds = 15.0 * 60.0;

 private:
  engine::Engine& engine_;
  int told_ = 0;  // phases told so far
};

}  // namespace app
