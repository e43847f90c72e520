#pragma once
// A surface that answers its first hard hit once: a body whose momentum (its speed into the surface
// times its mass) exceeds 2, or a particle of another system, plays _impactAudio and spawns
// _impactPrefab (removed after 10 s of real time) at the hit point, both from _entity (the nearest proxy
// above). Then, for 5 s of game time, the renderer's last material (its own instance) darkens and the
// audio sources of _soundObject fade, each by itself times the frame time. Bodies on
// _layersNotToTrigger and colliders without a body are ignored; after the first hit it is inert.
// Main thread only.
#include <vector>

#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "engine/particles/ParticleCollisionEvent.h"
#include "engine/physics/Collision.h"
#include "engine/render/Renderer.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/Routine.h"
#include "engine/scene/SceneObject.h"
#include "packages/audio/AudioAsset.h"
#include "packages/common/assets/Prefab.h"
#include "packages/common/wiring/WiredComponent.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/proxies/EntityProxy.h"

namespace WildWeave {

class EffectOnImpactArea final : public Verrin::Common::WiredComponent<EffectOnImpactArea> {
public:
    static constexpr auto Wiring() {
        return Verrin::Common::WireFields(Verrin::Common::GetComponentInParentsAttribute(&EffectOnImpactArea::_entity),
                                          Verrin::Common::GetComponentAttribute(&EffectOnImpactArea::_renderer));
    }
    static constexpr int MaxEffects = 1;
    static constexpr float MomentumThreshold = 2.0f;
    static constexpr float EffectLifetime = 10.0f;
    static constexpr float FadeSeconds = 5.0f;

    EffectOnImpactArea();

    // Editor data.
    Verrin::Common::Prefab _impactPrefab;
    Engine::Handle<Verrin::Audio::AudioAsset> _impactAudio;
    Engine::Handle<Engine::SceneObject> _soundObject;
    Engine::LayerMask _layersNotToTrigger;

    int EffectsCount() const noexcept { return _effectsCount; }

protected:
    void OnCollisionEnter(const Engine::Collision& collision) override;
    void OnParticleCollision(Engine::SceneObject& other) override;

private:
    void HandleImpact(Engine::Vector3 point);
    Engine::Routine Fade();

    Verrin::Entities::Entity _entity;
    Engine::Handle<Engine::Renderer> _renderer;
    int _effectsCount = 0;
    std::vector<Engine::ParticleCollisionEvent> _collisionEvents;
};

} // namespace WildWeave
