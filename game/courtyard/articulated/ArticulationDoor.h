#pragma once
// A hinged door of an articulated leaf. Its creak (the looping audio source on its object) plays while
// the leaf moves at 0.1 m/s or more, at a volume of its speed (capped at 1), and stops below that. In
// every frame the leaf moves at 0.5 m/s or more within 0.01 m of _slamPoint, _slamSound plays there,
// spawned by the door's entity. At the start the door's collider is told to pass through every collider
// of _houseObjects (the walls around its frame). Main thread only.
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Handle.h"
#include "engine/physics/ArticulationBody.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "packages/audio/AudioAsset.h"
#include "packages/common/wiring/WiredComponent.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/proxies/EntityProxy.h"

namespace WildWeave {

class ArticulationDoor final : public Verrin::Common::WiredComponent<ArticulationDoor> {
public:
    static constexpr auto Wiring() {
        using namespace Verrin::Common;
        return WireFields(GetComponentAttribute(&ArticulationDoor::_articulationBody), GetComponentAttribute(&ArticulationDoor::_audioSource),
                          GetComponentAttribute(&ArticulationDoor::_entity));
    }
    static constexpr float CreakSpeed = 0.1f;
    static constexpr float SlamSpeed = 0.5f;
    static constexpr float SlamDistance = 0.01f;

    ArticulationDoor();

    Engine::ArticulationBody* Leaf() const { return _articulationBody.Get(); }

    // Editor data.
    Engine::Handle<Verrin::Audio::AudioAsset> _slamSound;
    Engine::Handle<Engine::Transform> _slamPoint;
    Engine::Handle<Engine::Collider> _doorCollider;
    std::vector<Engine::Handle<Engine::SceneObject>> _houseObjects;

protected:
    void Start() override;
    void Update() override;

private:
    Engine::Handle<Engine::ArticulationBody> _articulationBody;
    Engine::Handle<Engine::AudioSource> _audioSource;
    Verrin::Entities::Entity _entity;
};

} // namespace WildWeave
