#pragma once
// A fuse that sparks at random: the first spark 1 to 2 s (game time) after its first frame, later ones
// 0.5 to 5 s apart. A spark plays the object's particles, the first of sparkSounds at its position
// (spawned by _entity, the nearest proxy above) and shows a copy of its first child (deactivated at
// creation, a template) for 1 s. The object removes itself 45 s after its first frame. Main thread only.
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Handle.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/SceneObject.h"
#include "packages/audio/AudioAsset.h"
#include "packages/common/wiring/WiredComponent.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/proxies/EntityProxy.h"

namespace WildWeave {

class FuseSparkBehaviour final : public Verrin::Common::WiredComponent<FuseSparkBehaviour> {
public:
    static constexpr auto Wiring() {
        return Verrin::Common::WireFields(Verrin::Common::GetComponentInParentsAttribute(&FuseSparkBehaviour::_entity));
    }
    static constexpr float Lifetime = 45.0f;
    static constexpr float SparkShown = 1.0f;

    FuseSparkBehaviour();

    // Editor data.
    std::vector<Engine::Handle<Verrin::Audio::AudioAsset>> sparkSounds;

    float RandomTime() const noexcept { return _randomTime; }
    int Sparks() const noexcept { return _sparks; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    Verrin::Entities::Entity _entity;
    Engine::Handle<Engine::AudioSource> _source;
    Engine::Handle<Engine::ParticleSystem> _system;
    Engine::Handle<Engine::SceneObject> _child;
    float _timer = 0.0f;
    float _randomTime = 0.0f;
    int _sparks = 0;
};

} // namespace WildWeave
