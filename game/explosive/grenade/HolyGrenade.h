#pragma once
// The prison's holy grenade: a fused grenade whose body blinks on every tick and whose blast, after the
// ordinary explosion, makes every entity with a (non-trigger) collider within _effectExplosionRadius
// weightless for _effectDuration seconds of game time (standing still while paused): it asks for
// ZeroGravityComponent under the grenade's own key and withdraws that request later on the timer
// service, so an entity also held weightless by another key stays so. Namespace
// Verrin::WildWeave::TESSERA::Rodivezer::Archetypes::Observer_Prison::Props::Grenade. Main thread only.
#include "engine/core/Handle.h"
#include "game/explosive/grenade/Grenade.h"
#include "game/explosive/grenade/StickyGrenadeMaterialBlink.h"

namespace Verrin::WildWeave::TESSERA::Rodivezer::Archetypes::Observer_Prison::Props::Grenade {

class HolyGrenade : public ::WildWeave::Grenade {
public:
    HolyGrenade();
    static void CopyFields(const HolyGrenade& from, HolyGrenade& to);
    void OnAfterClone(const Engine::ComponentRemap& remap) override;

    // Editor data.
    Engine::Handle<StickyGrenadeMaterialBlink> _stickyGrenadeMaterialBlink;
    float _effectExplosionRadius = 3.4f;
    float _effectDuration = 6.0f;

    void ExplosiveTickerOnTick() override;
    void Explode() override;
};

} // namespace Verrin::WildWeave::TESSERA::Rodivezer::Archetypes::Observer_Prison::Props::Grenade
