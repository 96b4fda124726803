#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/math/Color.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace packages {

// One player vehicle of the racing kit, in showroom order.
struct PlayerCar {
  // Name of the vehicle's model object; its showroom copy is named after it,
  // and the player's ownership is saved under the copy's name, so it must
  // never change once released.
  std::string modelName;
  std::string displayName;
  std::string description;
  int price = 0;        // coins; below 1 means free
  int videoTarget = 0;  // rewarded videos that unlock it
  bool unlocked = false;
  engine::Color paint = engine::Color::yellow();
  engine::Color trim = engine::Color::green();
  // The model object of the scene that shows or drives it; scenes build their
  // own models and fill this in, so it reads empty once that scene is gone.
  engine::Ref<engine::SceneObject> model;
};

// The bomb drive's own vehicle: never sold, driven only in that play mode,
// on the tuning of a catalogue rickshaw made fast enough to arm the bomb.
struct BombModeCar {
  PlayerCar look = defaultLook();
  int tuningIndex = 0;         // the catalogue rickshaw whose tuning it starts from
  float topSpeed = 110.0f;     // km/h
  float torqueScale = 1.6f;    // times the engine torque of that tuning

  static PlayerCar defaultLook() {
    PlayerCar car;
    car.modelName = "RickshawBomb";
    car.displayName = "Bomb Runner";
    car.paint = engine::Color::fromHex(0xD62828);
    car.trim = engine::Color::fromHex(0x1B1B1B);
    return car;
  }
};

// The racing kit's list of player vehicles. Its order is the vehicle index
// used by every saved key and every per-vehicle table.
class PlayerCarCatalog {
 public:
  std::vector<PlayerCar> cars;
  BombModeCar bombModeCar;
  // Where the list came from, for log lines; empty for the built-in fallback.
  std::filesystem::path source;

  std::size_t size() const { return cars.size(); }
  bool loaded() const { return loaded_; }

  // Reads a catalogue file. Anything wrong is logged with the file and the
  // field, and a safe value is used instead; a file that can't be read at all
  // gives the built-in single free rickshaw, so the showroom always has one.
  static PlayerCarCatalog load(const std::filesystem::path& file, engine::Log& log);
  static PlayerCarCatalog fromJsonText(const std::string& text, const std::string& fileName, engine::Log& log);
  static PlayerCarCatalog fallback();

 private:
  bool loaded_ = false;
};

}  // namespace packages
