#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace packages {

// The racing kit's game-assets record. Sounds and effects are named here;
// the sound layer makes the clips by these names.
struct GameProperties {
  // Tunes played under the menu beside its own music; none by default, so the
  // menu's music toggle silences the whole menu.
  std::vector<std::string> menuSoundtracks;
  std::vector<std::string> gameplaySoundtracks{"Highway Theme"};
  std::string sirenClip = "Siren";
  // Testing builds always open the showroom on the first rickshaw.
  bool testing = false;
  // Impact speed, in km/h, from which a hit counts as a crash.
  float crashThreshold = 5.0f;
  int trafficCarLayer = 9;
  std::string explosionEffect = "Explosion";
  // Played by sliding labels; named like the object that carries its source,
  // so all slides share one.
  std::string labelSlideClip = "Label Slide";
  float labelSlideClipSeconds = 0.4f;

  // Reads the "gameProperties" object of a settings file; a missing object
  // keeps every default, a wrong field is logged with the file and field and
  // keeps its default.
  static GameProperties load(const std::filesystem::path& file, engine::Log& log);
  static GameProperties fromJsonText(const std::string& text, const std::string& fileName, engine::Log& log);
};

}  // namespace packages
