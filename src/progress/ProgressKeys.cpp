/*
 * Builds saved-key names by joining fixed parts to a decimal index or an object name. The
 * functions hold no state, so the same arguments give the same key in every session.
 */
#include "progress/ProgressKeys.h"

namespace progress::keys {

namespace {

std::string compose(std::string_view prefix, int index, std::string_view suffix) {
  std::string key(prefix);
  key += std::to_string(index);
  key += suffix;
  return key;
}

std::string compose(std::string_view name, std::string_view suffix) {
  std::string key(name);
  key += suffix;
  return key;
}

}  // namespace

std::string totalVideosKey(int vehicle) { return compose(kTotalVideosPrefix, vehicle, ""); }

// For a model named "Cab" this gives "Cab(Clone)Owned", the same key ownedKeyForObject builds from
// "Cab(Clone)". Pass the bare model name, or the suffix appears twice.
std::string ownedKey(std::string_view modelName) {
  return compose(modelName, kCloneSuffix) + std::string(kOwnedSuffix);
}

std::string ownedKeyForObject(std::string_view objectName) { return compose(objectName, kOwnedSuffix); }

std::string unlockedRickshawKey(int vehicle) { return compose(kUnlockedPrefix, vehicle, kUnlockedSuffix); }

std::string announcementOpenedKey(int vehicle) {
  return compose(kAnnouncementPrefix, vehicle, kAnnouncementSuffix);
}

std::string unlockLevelKey(int environment) { return compose(kUnlockLevelPrefix, environment, ""); }

std::string sirenAttachedKey(std::string_view objectName) { return compose(objectName, kSirenAttachedSuffix); }

}  // namespace progress::keys
