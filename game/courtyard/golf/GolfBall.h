#pragma once
// A golf ball: a looping rolling sound whose volume (up to _rollingMaxVolume) and pitch (_pitchRange)
// follow its speed's place in _velocityRange while it rolls on something and is not held; slower, in
// the air or held, the sound keeps running at volume 0 and is reused. Touching something at under
// _minVelocityMagnitude its velocity is multiplied by _slowdownForce each physics step, so it comes to
// rest quickly. `_entity`, `_rigidbody` and `_grabbable` are wired from the own object.
#include "engine/core/Handle.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RigidBody.h"
#include "game/entities/AudioEntity.h"
#include "packages/audio/AudioAsset.h"
#include "packages/common/math/Range.h"
#include "packages/common/wiring/WiredComponent.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/proxies/EntityProxy.h"
#include "packages/interaction/interactables/Grabbable.h"

namespace WildWeave {

class GolfBall final : public Verrin::Common::WiredComponent<GolfBall> {
public:
    static constexpr auto Wiring() {
        return Verrin::Common::WireFields(Verrin::Common::GetComponentAttribute(&GolfBall::_entity),
                                          Verrin::Common::GetComponentAttribute(&GolfBall::_rigidbody),
                                          Verrin::Common::GetComponentAttribute(&GolfBall::_grabbable));
    }

    GolfBall();
    static void CopyFields(const GolfBall& from, GolfBall& to);

    bool IsOnGround() const noexcept { return _isOnGround; }
    const AudioEntity& RollingSound() const noexcept { return _audioEntity; }

    Engine::Handle<Verrin::Audio::AudioAsset> _rollingAudio;
    Verrin::Common::Range _velocityRange{3.0f, 9.5f};
    Verrin::Common::Range _pitchRange{0.8f, 1.3f};
    float _rollingMaxVolume = 0.5f;
    float _minVelocityMagnitude = 0.28f;
    float _slowdownForce = 0.9f;

protected:
    void Update() override;
    void OnCollisionStay(const Engine::Collision& collision) override;
    void OnCollisionExit(const Engine::Collision& collision) override;

private:
    void Silence() const;

    Verrin::Entities::Entity _entity;
    Engine::Handle<Engine::RigidBody> _rigidbody;
    Engine::Handle<Verrin::Interaction::Interactables::Grabbable> _grabbable;
    AudioEntity _audioEntity;
    bool _isOnGround = false;
    float _volumeRatio = 0.0f;
    // The physics step whose contacts last braked the ball: one brake a step, however many contacts.
    float _brakedAt = -1.0f;
};

} // namespace WildWeave
