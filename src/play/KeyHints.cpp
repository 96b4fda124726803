#include "play/KeyHints.h"

#include <cctype>

namespace play {

namespace {

// Not a vehicle setting: the screenshot behaviour listens for it.
constexpr const char* kScreenshotKey = "f9";

std::vector<std::string> joined(const std::vector<std::string>& a, const std::vector<std::string>& b) {
  std::vector<std::string> all = a;
  all.insert(all.end(), b.begin(), b.end());
  return all;
}

}  // namespace

std::string keyCaption(const std::string& key) {
  std::string caption = key;
  bool wordStart = true;
  for (char& c : caption) {
    if (wordStart) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    wordStart = c == ' ';
  }
  return caption;
}

std::string keysCaption(const std::vector<std::string>& keys) {
  std::string caption;
  for (const std::string& key : keys) {
    if (key.empty()) continue;
    if (!caption.empty()) caption += " / ";
    caption += keyCaption(key);
  }
  return caption;
}

std::vector<KeyHint> drivingKeyHints(const packages::VehicleSettings& s) {
  std::vector<KeyHint> hints{
      {"Gas", keysCaption(s.verticalPositiveKeys), "RT"},
      {"Brake / Reverse", keysCaption(s.verticalNegativeKeys), "LT"},
      {"Steer", keysCaption(joined(s.horizontalNegativeKeys, s.horizontalPositiveKeys)), "Left stick"},
      {"Handbrake", keysCaption({s.handbrakeKB}), "A"},
      {"Boost", keysCaption({s.boostKB}), "B"},
      {"Headlights", keysCaption({s.lowBeamHeadlightsKB}), "X"},
      {"High beam", keysCaption({s.highBeamHeadlightsKB}), "D-pad up"},
      {"Engine on / off", keysCaption({s.startEngineKB}), "Y"},
      {"Indicators", keysCaption({s.leftIndicatorKB, s.rightIndicatorKB}), "D-pad L / R"},
      {"Hazard lights", keysCaption({s.hazardIndicatorKB}), "D-pad down"},
  };
  if (!s.useAutomaticGear) {
    hints.push_back({"Gear up", keysCaption({s.shiftGearUp}), "RB"});
    hints.push_back({"Gear down", keysCaption({s.shiftGearDown}), "LB"});
    hints.push_back({"Neutral", keysCaption({s.NGear}), "Back"});
  }
  hints.push_back({"Screenshot", keyCaption(kScreenshotKey), ""});
  std::erase_if(hints, [](const KeyHint& h) { return h.keys.empty() && h.pad.empty(); });
  return hints;
}

}  // namespace play
