#pragma once
// The glow on one renderer of a hovering object, on the glow template. When spawned it sizes its
// particle system to the renderer (the maximum count from the renderer's largest bounds size), emits
// from the renderer's mesh and plays. Each charge change of its object sets every live particle's size
// from the charge and tints the particles with the gradient at the charge, or the grabbed colour while
// the object is held. Main thread only.
#include <vector>

#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/math/Gradient.h"
#include "engine/particles/Particle.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneComponent.h"
#include "game/magic/TelekinesisChargeComponent.h"
#include "packages/common/math/CurvedRange.h"
#include "packages/common/math/Range.h"
#include "packages/common/scene-objects/ISpawnable.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/EntityComponentEvents.h"

namespace WildWeave {

class TelekinesisParticleEffect : public Engine::SceneComponent, public Verrin::Common::ISpawnable {
public:
    static constexpr int32_t ParticleBufferSize = 1024;

    // On a glow object: the object and the renderer it glows on.
    struct TargetEntity {
        Verrin::Entities::Entity Entity;
        Engine::Handle<Engine::Renderer> Renderer;
    };

    TelekinesisParticleEffect();
    ~TelekinesisParticleEffect() override;
    // The editor data a template copy takes; the particle system and its renderer are the copy's own.
    static void CopyFields(const TelekinesisParticleEffect& from, TelekinesisParticleEffect& to);

    // Editor data; without them, the ones on its own object.
    void SetReferences(Engine::ParticleSystem* particleSystem, Engine::ParticleSystemRenderer* renderer) {
        _particleSystem = particleSystem;
        _particleSystemRenderer = renderer;
    }
    void SetBoundsSizeRange(Verrin::Common::Range range) { _boundsSizeRange = range; }
    void SetParticleCountForBoundsSize(Verrin::Common::CurvedRange range) { _particleCountForBoundsSize = std::move(range); }
    void SetSizeMultiplierRange(Verrin::Common::CurvedRange range) { _sizeMultiplierRange = std::move(range); }
    void SetColors(Engine::Gradient gradient, Engine::Color grabbedColor) {
        _colorGradient = std::move(gradient);
        _grabbedColor = grabbedColor;
    }

    void OnSpawned(bool firstSpawn) override;

    const TargetEntity& Target() const noexcept { return _targetEntity; }
    const Engine::MaterialPropertyBlock& PropertyBlock() const noexcept { return _propertyBlock; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend void RegisterTelekinesisFieldTables(); // the stored fields' table
    void OnTelekinesisChargeChanged(Verrin::Entities::Events::EntityComponentChangedEvent<TelekinesisChargeComponent>& changed,
                                    Verrin::Entities::Entity target, Verrin::Entities::Entity source);

    Verrin::Common::Range _boundsSizeRange{0.1f, 2.0f};
    Verrin::Common::CurvedRange _particleCountForBoundsSize{20.0f, 200.0f};
    Verrin::Common::CurvedRange _sizeMultiplierRange{0.1f, 1.0f};
    Engine::Gradient _colorGradient;
    Engine::Color _grabbedColor{1.0f, 1.0f, 1.0f, 1.0f};
    Engine::Handle<Engine::ParticleSystem> _particleSystem;
    Engine::Handle<Engine::ParticleSystemRenderer> _particleSystemRenderer;
    Verrin::Entities::Entity _thisEntity;
    TargetEntity _targetEntity;
    Engine::MaterialPropertyBlock _propertyBlock;
    bool _listening = false;

    // frame-local
    std::vector<Engine::Particle> _particles = std::vector<Engine::Particle>(ParticleBufferSize);
};

} // namespace WildWeave
