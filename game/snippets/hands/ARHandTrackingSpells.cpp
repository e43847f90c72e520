/*
 * Requests three shared services as optional dependencies, so a missing binding is tolerated.
 */
#include "game/snippets/hands/ARHandTrackingSpells.h"

namespace Snippets {

void ARHandTrackingSpells::InjectMembers(Engine::DI::Injector& in) {
    in.Optional(_userEntities);
    in.Optional(_userInfo);
    in.Optional(_interactionHandler);
}

} // namespace Snippets
