#include "game/scavenger/ring-text/RingOfVoiceText.h"

#include "engine/core/Random.h"
#include "engine/di/Injector.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"

namespace Scavenger_Update {

RingOfVoiceText::RingOfVoiceText() {
    static const bool registered = (Engine::ComponentTypes::Register<RingOfVoiceText>(&RingOfVoiceText::CopyFields), true);
    (void)registered;
}

void RingOfVoiceText::CopyFields(const RingOfVoiceText& from, RingOfVoiceText& to) {
    to._force = from._force;
    to._userInfo = from._userInfo;
}

void RingOfVoiceText::InjectMembers(Engine::DI::Injector& in) { in.Optional(_userInfo); }

void RingOfVoiceText::Awake() {
    if (_entity.IsNull()) Verrin::Entities::TryGetEntity(sceneObject(), _entity);
}

void RingOfVoiceText::OnEnable() {
    transform().SetLocalScale(Engine::Vector3(StartScale, StartScale, StartScale));
    _timeLapsed = 0.0f;
    if (Engine::RigidBody* body = _rigidbody.Get()) body->SetDetectCollisions(false);
}

void RingOfVoiceText::Update() {
    if (_canRotate && _userInfo != nullptr && _userInfo->Head() != nullptr)
        transform().LookAt(_userInfo->Head()->Transform().position());
    if (Engine::RigidBody* body = _rigidbody.Get()) body->AddForce(_force);
    _timeLapsed += Engine::Time::deltaTime();
    if (_timeLapsed > _timeOfLife + SinkDelay && _hasBeenSet) _force.y = -1.0f;
}

void RingOfVoiceText::OnCollisionEnter(const Engine::Collision&) { _canRotate = false; }

void RingOfVoiceText::OnDespawned() {
    _hasBeenSet = false;
    _timeLapsed = 0.0f;
}

std::string RingOfVoiceText::CreateBlurredWord() {
    constexpr int symbolCount = static_cast<int>(sizeof(BlurSymbols));
    const int n = Engine::Random::Range(4, symbolCount);
    std::string symbols;
    char previous = '\0';
    for (int i = 0; i < n; ++i) {
        char symbol = BlurSymbols[Engine::Random::Range(0, symbolCount)];
        while (symbol == previous) symbol = BlurSymbols[Engine::Random::Range(0, symbolCount)];
        symbols += symbol;
        previous = symbol;
    }
    return "<shake a=0.02>" + symbols + "</shake>";
}

} // namespace Scavenger_Update
