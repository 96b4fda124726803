/*
 * Logs the panel's title at info level on each enabling.
 */
#include "menu/PanelAnnouncer.h"

#include "engine/core/Log.h"

namespace menu {

void PanelAnnouncer::onEnabled() { log().info("Panel shown: " + title); }

}  // namespace menu
