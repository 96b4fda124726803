/*
 * Provides the single storage behind the handle that all mode handlers share.
 */
#include "play/ModeHandler.h"

namespace play {

engine::Ref<ModeHandler> ModeHandler::active;

}  // namespace play
