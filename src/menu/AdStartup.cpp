/*
 * Initialises the ad service with this component's log on creation.
 */
#include "menu/AdStartup.h"

#include "packages/ads/AdService.h"

namespace menu {

void AdStartup::onCreated() { service<packages::AdService>().initialize(log()); }

}  // namespace menu
