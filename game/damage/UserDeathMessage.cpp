/*
 * Runs the death message as one routine: hide the sprite, wait, place it before the head, start
 * the fade and the drift together, wait again, then raise UserDeathTransitionFinishedEvent. Awake
 * stores the sprite and its authored size, which the routine needs. OnEnable starts the sequence
 * from the beginning, and disabling the component before the last wait ends means the event is not
 * raised.
 */
#include "game/damage/UserDeathMessage.h"

#include "engine/di/Injector.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/damage/UserDeathTransitionFinishedEvent.h"
#include "packages/common/timing/VerrinTime.h"
#include "packages/entities/core/dispatch/EntityEventInvokeBuilder.h"

namespace Verrin::WildWeave::Damage {

void UserDeathMessage::InjectMembers(Engine::DI::Injector& in) { in(_userInfo); }

void UserDeathMessage::Awake() {
    Engine::SpriteRenderer* sprite = sceneObject().GetComponent<Engine::SpriteRenderer>();
    _spriteRenderer = Engine::Handle<Engine::SpriteRenderer>(sprite);
    if (sprite != nullptr) _baseSize = sprite->size();
}

void UserDeathMessage::OnEnable() { _routine = StartRoutine(ShowMessage()); }

void UserDeathMessage::OnDisable() {
    // The routine stops with its host; the tweens are stopped where they are.
    Engine::TweenManager::Kill(_spriteRenderer.Get());
    // The fade is tagged with the sprite and the drift with the scene object, so each needs its
    // own Kill.
    Engine::TweenManager::Kill(&sceneObject());
}

Engine::Routine UserDeathMessage::ShowMessage() {
    Engine::SpriteRenderer* sprite = _spriteRenderer.Get();
    const float scale = _userInfo != nullptr ? _userInfo->Scale() : 1.0f;
    if (sprite != nullptr) {
        Engine::Color color = sprite->color();
        // Made transparent before the delay, so the message does not show at its old place in the
        // meantime.
        color.a = 0.0f;
        sprite->SetColor(color);
        sprite->SetSize(_baseSize * scale);
    }
    co_yield Common::VerrinTime::WaitForSecondsRealtime(_fadeInDelay);

    // Without a loaded user the message is neither placed nor faded in, but the wait and the final
    // event below still happen, so listeners are not left waiting.
    if (_userInfo != nullptr && _userInfo->IsLoaded()) {
        const Common::ITransform& head = _userInfo->Head()->Transform();
        Engine::Vector3 direction = head.forward();
        // In VR the pitch of the head is dropped, which keeps the message upright and at head
        // height. Normalizing afterwards restores the length lost here, so the distance stays as
        // set.
        if (_userInfo->IsVR()) direction.y = 0.0f;
        direction = direction.normalized();
        const float distance = _distanceFromUser * scale;
        Engine::Transform& self = transform();
        self.SetPosition(head.position() + direction * distance);
        self.SetRotation(Engine::Quaternion::LookRotation(direction));

        // Fetched again because the sprite may have gone during the delay.
        if ((sprite = _spriteRenderer.Get()) != nullptr) {
            Engine::Handle<Engine::SpriteRenderer> handle = _spriteRenderer;
            Engine::Tweens::To(
                Engine::Delegate<float()>::FromLambda(sprite, [handle] { return handle->color().a; }),
                Engine::Delegate<void(float)>::FromLambda(sprite,
                                                          [handle](float a) {
                                                              // The colour is read anew at each step and only its
                                                              // alpha replaced, so a tint set during the fade
                                                              // survives.
                                                              Engine::Color c = handle->color();
                                                              c.a = a;
                                                              handle->SetColor(c);
                                                          }),
                1.0f, _fadeInDuration)
                .SetTarget(sprite)
                .SetUpdate(Engine::TweenTime::Unscaled);
        }
        // LocalMove works in local space, so the world direction is first turned back by the
        // rotation of the user's transform.
        const Engine::Vector3 inRootSpace =
            Engine::Quaternion::Inverse(_userInfo->Transform().rotation()) * direction;
        // The drift is a fifth of the distance: 0.4 for the default distance of 2 at scale 1.
        Engine::Tweens::LocalMove(self, self.localPosition() - inRootSpace * (0.2f * distance), _fadeInDuration)
            .SetUpdate(Engine::TweenTime::Unscaled)
            .SetTarget(&sceneObject());
    }

    // The tweens have only just started, so the wait covers the fade as well: 2 + 1 = 3 seconds by
    // default, or 4.5 counted from enabling.
    co_yield Common::VerrinTime::WaitForSecondsRealtime(_fadeInDuration + _respawnDelay);
    ::Verrin::Entities::Entity::Null.Event(UserDeathTransitionFinishedEvent{}).Invoke();
}

} // namespace Verrin::WildWeave::Damage
