#pragma once
// A bell that rings when it swings: while _positionCheckBody is _distanceNeeded or more from where it
// was in the first frame and _body moves at 0.05 m/s or more, the bell rings with that speed as its
// strength: _bellDongSound plays at _body with its volume multiplied by the speed, spawned by the bell's
// entity (the object's or its nearest parent's), then _ringEvent runs. It rings again only _delayRing
// seconds (scaled time) later. Main thread only.
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "engine/physics/ArticulationBody.h"
#include "engine/scene/data/StoredEvent.h"
#include "packages/audio/AudioAsset.h"
#include "packages/common/wiring/WiredComponent.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/proxies/EntityProxy.h"

namespace WildWeave {

class BellRinging final : public Verrin::Common::WiredComponent<BellRinging> {
public:
    static constexpr auto Wiring() {
        return Verrin::Common::WireFields(Verrin::Common::GetComponentInParentsAttribute(&BellRinging::_entity));
    }
    static constexpr float RingSpeed = 0.05f;

    BellRinging();

    bool CanRingAgain() const noexcept { return _canRingAgain; }
    Engine::Vector3 OriginalPosition() const noexcept { return _originalPos; }

    // Editor data.
    Engine::Handle<Verrin::Audio::AudioAsset> _bellDongSound;
    Engine::Handle<Engine::ArticulationBody> _body;
    Engine::Handle<Engine::ArticulationBody> _positionCheckBody;
    float _distanceNeeded = 0.1f;
    float _delayRing = 0.2f;
    Engine::StoredEvent _ringEvent;

protected:
    void Start() override;
    void Update() override;

private:
    void Ring(float magnitude);

    Verrin::Entities::Entity _entity;
    bool _canRingAgain = true;
    double _ringAgainAt = 0.0;
    Engine::Vector3 _originalPos{};
};

} // namespace WildWeave
