/*
 * Adds a blink to the grenade's tick and a timed loss of gravity to its blast. Explode takes what
 * it needs from the grenade, runs the base explosion, collects the entities around the old
 * position and gives each a request with its own timed withdrawal. From the base call on it works
 * with local copies alone, so neither the loop nor the timers depend on the grenade still
 * existing.
 */
#include "game/explosive/grenade/HolyGrenade.h"

#include <vector>

#include "engine/base/Delegate.h"
#include "engine/scene/ComponentRemap.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Transform.h"
#include "packages/common/timing/DelayedInvoke.h"
#include "packages/entities/components/WantToAddComponentExtensions.h"
#include "packages/entities/core/ObjectKey.h"
#include "packages/entities/core/components/StandardComponents.h"
#include "packages/entities/queries/GetEntities.h"

namespace Verrin::WildWeave::TESSERA::Rodivezer::Archetypes::Observer_Prison::Props::Grenade {

using Verrin::Entities::Entity;
using Verrin::Entities::ObjectKey;
using Verrin::Entities::Components::ZeroGravityComponent;

namespace {
void RegisterHolyGrenadeCopy() {
    static const bool registered = (Engine::ComponentTypes::Register<HolyGrenade>(&HolyGrenade::CopyFields), true);
    (void)registered;
}
} // namespace

HolyGrenade::HolyGrenade() { RegisterHolyGrenadeCopy(); }

void HolyGrenade::CopyFields(const HolyGrenade& from, HolyGrenade& to) {
    ::WildWeave::Grenade::CopyFields(from, to);
    to._stickyGrenadeMaterialBlink = from._stickyGrenadeMaterialBlink;
    to._effectExplosionRadius = from._effectExplosionRadius;
    to._effectDuration = from._effectDuration;
}

void HolyGrenade::OnAfterClone(const Engine::ComponentRemap& remap) {
    ::WildWeave::Grenade::OnAfterClone(remap);
    // The copied handle still names the source's blink component; the clone must drive its own.
    _stickyGrenadeMaterialBlink = remap.Map(_stickyGrenadeMaterialBlink.Get());
}

void HolyGrenade::ExplosiveTickerOnTick() {
    const Engine::Handle<HolyGrenade> self(this);
    ::WildWeave::Grenade::ExplosiveTickerOnTick();
    // The base tick may end with this grenade destroyed, so the handle is tested before a member
    // is read.
    if (self.Get() == nullptr) return;
    if (StickyGrenadeMaterialBlink* blink = _stickyGrenadeMaterialBlink.Get()) blink->StartRoutine(blink->ColorBlink());
}

void HolyGrenade::Explode() {
    // Position, radius, duration and key are all taken before the base explosion, since no member
    // may be read after it.
    const Engine::Vector3 position = transform().position();
    const float radius = _effectExplosionRadius;
    const float duration = _effectDuration;
    // The grenade's entity names its request: unlike its address, it is never handed to another grenade.
    const ObjectKey key = _entity.IsNull() ? ObjectKey::Of(Engine::Handle<HolyGrenade>(this).IdentityKey())
                                           : ObjectKey(_entity);
    ::WildWeave::Grenade::Explode();

    // The entities are gathered first and the query is closed before components are requested, so
    // the entity set does not change under an open query.
    std::vector<Entity> affected;
    auto inside = Verrin::Entities::Query::GetEntities::InsideSphere(position, radius);
    for (Entity entity : inside) affected.push_back(entity);
    inside.Dispose();
    for (Entity entity : affected) {
        // Adding and withdrawing must use the same key. With a duration of 6, blasts from two
        // grenades at 0 s and 4 s leave an entity weightless until 10 s, because the withdrawal at
        // 6 s removes only the first request.
        entity.WantToAdd<ZeroGravityComponent>(key);
        ::Verrin::Common::DelayedInvoke::DelayScaled(
            Engine::Action::FromLambda(nullptr, [entity, key] { entity.WantToRemove<ZeroGravityComponent>(key); }),
            duration);
    }
}

} // namespace Verrin::WildWeave::TESSERA::Rodivezer::Archetypes::Observer_Prison::Props::Grenade
