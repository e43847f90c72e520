#pragma once
// Freezes a hit entity: its scene object is outlined in the booster's default particle colour times
// the highlight strength (alpha included) for every viewer, every collider under it (inactive ones
// included) slides without friction, glowing particles emit from its mesh, and the freeze sound plays
// at its centre of mass. The end takes the friction overrides off the colliders while the object is
// there, destroys the particles and stops the outline. An entity without a scene object, or one that
// still carries the outline of an earlier freeze, gets nothing new. Physics-modification magic.
//
// Without settings the outline is white times the strength. Main thread only.
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/di/DiContainer.h"
#include "engine/di/Injector.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneObject.h"
#include "game/magic/effects/BaseMagicEffectHandler.h"
#include "game/magic/effects/MagicEffectComponents.h"
#include "packages/audio/AudioAsset.h"
#include "packages/common/assets/Prefab.h"
#include "packages/common/physics/PhysicMaterialOverrider.h"
#include "engine/core/Handle.h"
#include "packages/highlighting/Highlight.h"

namespace WildWeave {

class FreezeEffectHandler final : public BaseMagicEffectHandler<FreezeEffectComponent>,
                                  public Engine::IInjectableComponent {
public:
    // The running freeze outline of an entity.
    struct HighlightComponent {
        Engine::Handle<::Highlight> Highlight;
    };

    // No friction at all: both frictions 0, combined by their minimum; bounciness untouched.
    class SlipperyPhysicMaterial final : public Verrin::Common::PhysicMaterialOverrider {
    public:
        void ModifyDynamicFriction(const Engine::Collider&, float& dynamicFriction) override { dynamicFriction = 0.0f; }
        void ModifyStaticFriction(const Engine::Collider&, float& staticFriction) override { staticFriction = 0.0f; }
        void OverrideFrictionCombine(const Engine::Collider&, Engine::PhysicMaterialCombine& frictionCombine) override {
            frictionCombine = Engine::PhysicMaterialCombine::Minimum;
        }
    };

    static constexpr int32_t SlipperyPriority = 0;

    Verrin::Entities::Components::MagicImmunities MagicTypes() const override {
        return Verrin::Entities::Components::MagicImmunities::PhysicsModification;
    }

    // The scene's container, which makes the particles.
    void InjectMembers(Engine::DI::Injector& in) override { _instantiator = in.Container().weak_from_this(); }

    // Editor data.
    void SetEmissiveParticles(Verrin::Common::Prefab particles) { _emissiveParticles = particles; }
    void SetHighlightStrength(float strength) noexcept { _highlightStrength = strength; }
    void SetEffectAudio(Verrin::Audio::AudioAsset* audio) { _effectAudio = audio; }

    // The particles shown on the entity now; null when none.
    Engine::SceneObject* EffectOf(Verrin::Entities::Entity entity) const;

protected:
    void OnBeginEffect(Verrin::Entities::Entity entity) override;
    void OnEndEffect(Verrin::Entities::Entity entity) override;

private:
    friend void RegisterMagicEffectsFieldTables(); // the stored fields' table
    std::weak_ptr<Engine::DI::DiContainer> _instantiator;
    Verrin::Common::Prefab _emissiveParticles;
    float _highlightStrength = 1.0f;
    std::unordered_map<Verrin::Entities::Entity, Engine::Handle<Engine::SceneObject>> _effects;
    Engine::Handle<Verrin::Audio::AudioAsset> _effectAudio;
};

} // namespace WildWeave
