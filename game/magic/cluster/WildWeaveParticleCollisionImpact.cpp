#include "game/magic/cluster/WildWeaveParticleCollisionImpact.h"

#include "engine/scene/ComponentTypes.h"

namespace WildWeave {

namespace {
void RegisterCopy() {
    static const bool registered = (Engine::ComponentTypes::Register<WildWeaveParticleCollisionImpact>(), true);
    (void)registered;
}
} // namespace

WildWeaveParticleCollisionImpact::WildWeaveParticleCollisionImpact() { RegisterCopy(); }

} // namespace WildWeave
