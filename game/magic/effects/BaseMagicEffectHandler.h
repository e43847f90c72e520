#pragma once
// A magic effect put on entities by the particles of boosted casts and lightning bolts. The handler is
// bound to one booster settings asset (editor data); while it is enabled, a magic particle hit
// (MagicParticleHitEntityEvent, every target, After band, order 0) whose source (the cluster or bolt)
// carries a MagicEffectCastComponent of that very asset adds the marker to the hit entity, unless it
// has one already: further hits neither restart nor prolong the effect. Casts with the default
// settings carry no MagicEffectCastComponent and cause no effects. A handler without settings, or a
// cast whose settings are gone, matches nothing.
//
// Several handlers may be bound to one booster; each adds its own marker. Main thread only.
#include "engine/core/Handle.h"
#include "game/courtyard/MagicEffectCastComponent.h"
#include "game/courtyard/MagicParticleHitEntityEvent.h"
#include "game/magic/WildWeaveSettings.h"
#include "game/magic/effects/MagicEffectHandler.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"

namespace WildWeave {

template <class TEffectComponent>
class BaseMagicEffectHandler : public MagicEffectHandler<TEffectComponent> {
public:
    static constexpr int32_t ParticleHitListenerOrder = 0;

    ~BaseMagicEffectHandler() override { UnsubscribeHits(); }

    // Editor data: the booster whose casts carry this effect.
    ::WildWeave::WildWeaveSettings* WildWeaveSettings() const noexcept { return _wildWeaveSettings.Get(); }
    void SetWildWeaveSettings(::WildWeave::WildWeaveSettings* settings) noexcept { _wildWeaveSettings = settings; }

    // Adds a default marker to the entity when it has none.
    void OnParticleHit(Verrin::Entities::Entity entity) { entity.TryAdd<TEffectComponent>(); }

    void OnMagicParticleHitEntity(MagicParticleHitEntityEvent&, Verrin::Entities::Entity target,
                                  Verrin::Entities::Entity source) {
        if (target.IsNull() || source.IsNull()) return;
        MagicEffectCastComponent cast;
        if (!source.TryGet(cast)) return;
        const ::WildWeave::WildWeaveSettings* settings = _wildWeaveSettings.Get();
        if (settings == nullptr || cast.WildWeaveSettings.Get() != settings) return;
        OnParticleHit(target);
    }

protected:
    BaseMagicEffectHandler() = default;
    BaseMagicEffectHandler(const BaseMagicEffectHandler&) = default;

    void OnEnable() override {
        MagicEffectHandler<TEffectComponent>::OnEnable();
        Verrin::Entities::Events::EntityEvents::SubscribeTo<&BaseMagicEffectHandler::OnMagicParticleHitEntity>(
            this, ParticleHitListenerOrder);
    }
    void OnDisable() override {
        MagicEffectHandler<TEffectComponent>::OnDisable();
        UnsubscribeHits();
    }

private:
    friend void RegisterMagicEffectsFieldTables(); // the stored fields' table
    void UnsubscribeHits() {
        Verrin::Entities::Events::EntityEvents::UnsubscribeFrom<&BaseMagicEffectHandler::OnMagicParticleHitEntity>(this);
    }

    Engine::Handle<::WildWeave::WildWeaveSettings> _wildWeaveSettings;
};

} // namespace WildWeave
