/*
 * Listens for explosion shake requests and answers with a shake scaled by how far the user's head
 * is from the blast. Enabling and disabling attach and detach the listener, with _listening
 * keeping the two in balance. The user information comes from injection, and a missing one is
 * treated like a missing head.
 */
#include "game/explosive/ExplosiveCameraShakeHandler.h"

#include "engine/di/Injector.h"
#include "engine/scene/ComponentTypes.h"
#include "game/user/CameraShakeEvent.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/dispatch/EntityEventInvokeBuilder.h"
#include "packages/entities/core/dispatch/EntityEvents.h"

namespace Verrin::WildWeave::Explosive {

using Entities::Events::EntityEvents;

namespace {
void RegisterCopy() {
    static const bool registered = (Engine::ComponentTypes::Register<ExplosiveCameraShakeHandler>(
                                        &ExplosiveCameraShakeHandler::CopyFields),
                                    true);
    (void)registered;
}
} // namespace

ExplosiveCameraShakeHandler::ExplosiveCameraShakeHandler() { RegisterCopy(); }

// Also freed without its disable callback (an engine reset): it must not stay subscribed.
ExplosiveCameraShakeHandler::~ExplosiveCameraShakeHandler() { OnDisable(); }

void ExplosiveCameraShakeHandler::CopyFields(const ExplosiveCameraShakeHandler& from, ExplosiveCameraShakeHandler& to) {
    to._cameraShakeEffectSettings = from._cameraShakeEffectSettings;
    to._distanceMultiplierRange = from._distanceMultiplierRange;
}

void ExplosiveCameraShakeHandler::InjectMembers(Engine::DI::Injector& in) { in(_userInfo); }

void ExplosiveCameraShakeHandler::OnEnable() {
    if (_listening) return;
    EntityEvents::SubscribeTo<&ExplosiveCameraShakeHandler::OnExplosion>(this, 0);
    _listening = true;
}

void ExplosiveCameraShakeHandler::OnDisable() {
    if (!_listening) return;
    // The destructor calls this as well, so after a normal disable the flag makes the second call
    // do nothing.
    EntityEvents::UnsubscribeFrom<&ExplosiveCameraShakeHandler::OnExplosion>(this);
    _listening = false;
}

void ExplosiveCameraShakeHandler::OnExplosion(ExplosionCameraShakeEvent& explosion) {
    const Scene::User::IUserHead* head = _userInfo == nullptr ? nullptr : _userInfo->Head();
    if (head == nullptr) return;
    const float distance = Engine::Vector3::Distance(head->Transform().position(), explosion.ExplosionOrigin);
    const float strength = _distanceMultiplierRange.InverseLerp(distance);
    // Leaves before an event is built, so a blast that the curve maps to exactly zero raises no
    // shake at all.
    if (strength == 0.0f) return;
    // Works on a copy: scaling the member itself would carry one explosion's strength into the
    // next.
    User::CameraShakeEffectSettings shake = _cameraShakeEffectSettings;
    // For example, a settings multiplier of 2, a strength of 0.5 and an explosion multiplier of 1
    // give 2 x 0.5 x 1 = 1.
    shake.IntensityMultiplier = _cameraShakeEffectSettings.IntensityMultiplier * strength * explosion.ExplosionMultiplier;
    Entities::Entity::Null.Event(User::CameraShakeEvent(std::move(shake))).Invoke();
}

} // namespace Verrin::WildWeave::Explosive
