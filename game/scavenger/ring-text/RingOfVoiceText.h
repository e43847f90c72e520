#pragma once
// An older word of the voice text ring that floats as a physics body. Enabled, it shrinks to a local
// scale of 0.01, restarts its clock and stops its body from detecting collisions. Each frame, until its
// first contact, it turns to face the user's head; it pushes its body with its force; and once its
// clock (scaled time) passes its time of life plus 2.8 s while it has been set, it starts to sink.
// Returned to its pool it is unset and its clock restarts. Nothing sets it or its time of life, and
// nothing asks for its blurred word. Main thread only.
#include <memory>
#include <string>

#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "engine/physics/RigidBody.h"
#include "engine/runtime/IInjectableComponent.h"
#include "packages/common/scene-objects/IDespawnable.h"
#include "packages/common/wiring/GetComponentAttribute.h"
#include "packages/common/wiring/WiredComponent.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/proxies/EntityProxy.h"
#include "packages/scene/user/IUserInfo.h"

namespace Scavenger_Update {

class RingOfVoiceText : public Verrin::Common::WiredComponent<RingOfVoiceText>,
                        public Engine::IInjectableComponent,
                        public Verrin::Common::IDespawnable {
public:
    static constexpr float SinkDelay = 2.8f;
    static constexpr float StartScale = 0.01f;

    static constexpr auto Wiring() {
        using namespace Verrin::Common;
        return WireFields(GetComponentAttribute(&RingOfVoiceText::_rigidbody),
                          GetComponentInParentsAttribute(&RingOfVoiceText::_entity));
    }

    RingOfVoiceText();
    static void CopyFields(const RingOfVoiceText& from, RingOfVoiceText& to);
    void InjectMembers(Engine::DI::Injector& in) override;
    void SetUserInfo(std::shared_ptr<Verrin::Scene::User::IUserInfo> userInfo) { _userInfo = std::move(userInfo); }

    void SetForce(Engine::Vector3 force) noexcept { _force = force; }
    Engine::Vector3 Force() const noexcept { return _force; }
    float TimeLapsed() const noexcept { return _timeLapsed; }
    bool CanRotate() const noexcept { return _canRotate; }
    bool HasBeenSet() const noexcept { return _hasBeenSet; }

    // 4 to 6 symbols, none equal to the one before it, in a shake of amplitude 0.02.
    static std::string CreateBlurredWord();

    void OnDespawned() override;

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnCollisionEnter(const Engine::Collision& collision) override;

private:
    bool _hasBeenSet = false;
    bool _canRotate = true;
    float _timeLapsed = 0.0f;
    float _timeOfLife = 0.0f;
    Engine::Vector3 _force;
    Engine::Handle<Engine::RigidBody> _rigidbody;
    Verrin::Entities::Entity _entity;
    std::shared_ptr<Verrin::Scene::User::IUserInfo> _userInfo;
};

} // namespace Scavenger_Update
