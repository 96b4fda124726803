/*
 * Builds the list of driving hints from the vehicle settings. Key captions follow the current
 * bindings, while the pad captions are fixed text. Actions are added in display order, the gear
 * ones only without automatic gears, and lines with nothing to show are removed last.
 */
#include "play/KeyHints.h"

#include <algorithm>

namespace play {

namespace {

// Not a vehicle setting: the screenshot behaviour listens for it.
constexpr const char* kScreenshotKey = "f9";

// Keys that work in pairs, one for each way, read as "A D / Left Right".
std::string pairsCaption(const std::vector<std::string>& oneWay, const std::vector<std::string>& otherWay) {
  std::vector<std::string> pairs;
  // Runs to the longer list, so a key without a partner is still shown: A and Left against D alone
  // gives "A D / Left".
  for (std::size_t i = 0; i < std::max(oneWay.size(), otherWay.size()); ++i) {
    const std::string a = i < oneWay.size() ? keyCaption(oneWay[i]) : "";
    const std::string b = i < otherWay.size() ? keyCaption(otherWay[i]) : "";
    // With one side empty, a + b is just the other caption, without a stray space.
    pairs.push_back(a.empty() || b.empty() ? a + b : a + " " + b);
  }
  std::string caption;
  for (const std::string& pair : pairs) {
    if (pair.empty()) continue;
    if (!caption.empty()) caption += " / ";
    caption += pair;
  }
  return caption;
}

}  // namespace

std::vector<KeyHint> drivingKeyHints(const packages::VehicleSettings& s) {
  std::vector<KeyHint> hints{
      {"Gas", keysCaption(s.verticalPositiveKeys), "RT"},
      {"Brake / Reverse", keysCaption(s.verticalNegativeKeys), "LT"},
      {"Steer", pairsCaption(s.horizontalNegativeKeys, s.horizontalPositiveKeys), "Left stick"},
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
  // Ten hints above, three for the gears and this one make the 14 of kMostKeyHints; adding a hint
  // means raising that constant.
  hints.push_back({"Screenshot", keyCaption(kScreenshotKey), ""});
  // Both must be empty, so an action whose key is unbound stays listed for its pad control.
  std::erase_if(hints, [](const KeyHint& h) { return h.keys.empty() && h.pad.empty(); });
  return hints;
}

}  // namespace play
