/*
 * Hidden and shown events only set a target opacity and handle the colliders; Update then does the
 * fading, frame by frame, and decides when the renderer and the material's blending change.
 * SetTransparent switches the material between its two set-ups and skips calls that change
 * nothing, so Update can call it each frame. Awake has to run first, because it stores the render
 * queue that SetTransparent later restores.
 */
#include "game/user/UserHandFadeOut.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/scene/Time.h"
#include "packages/entities/events/EntityEventListenerDelegateExtensions.h"
#include "packages/scene/platforms/PlatformSpecificObject.h"

namespace Verrin::WildWeave::User {

using ::Verrin::Entities::Events::EntityEventListenerDelegateExtensions;
using ::WildWeave::IsHiddenComponent;

int UserHandFadeOut::ColorId() {
    static const int id = Engine::Shader::PropertyToID("_Color");
    return id;
}
int UserHandFadeOut::ZWriteId() {
    static const int id = Engine::Shader::PropertyToID("__zw");
    return id;
}
int UserHandFadeOut::SrcBlendId() {
    static const int id = Engine::Shader::PropertyToID("__src");
    return id;
}
int UserHandFadeOut::DstBlendId() {
    static const int id = Engine::Shader::PropertyToID("__dst");
    return id;
}

Engine::Material* UserHandFadeOut::HandMaterial() const {
    Engine::Renderer* renderer = _handRenderer.Get();
    return renderer != nullptr ? renderer->material() : nullptr;
}

void UserHandFadeOut::Awake() {
    _shouldAlwaysBeTransparent =
        _transparencyPlatforms.Includes(Verrin::WildWeave::PlatformSpecificObject::CurrentPlatform());
    if (Engine::Material* material = HandMaterial()) {
        material->SetShaderPassEnabled(DepthOnlyPass, false);
        // Read before SetTransparent can change the queue; read later, it could hold the
        // transparent queue, and the hand would not get its opaque one back.
        _opaqueRenderQueue = material->renderQueue();
    }
    if (_shouldAlwaysBeTransparent) SetTransparent(true);
}

void UserHandFadeOut::OnEnable() {
    // A copy of the entity is kept so that OnDisable unsubscribes from this one even if
    // SetReferences has put in another meanwhile.
    _listeningEntity = _handEntity.Entity;
    if (_listeningEntity.IsNull()) return;
    EntityEventListenerDelegateExtensions::SubscribeTo<IsHiddenComponent>(
        _listeningEntity, Engine::Action::From<&UserHandFadeOut::OnHidden>(this),
        Engine::Action::From<&UserHandFadeOut::OnShown>(this));
}

void UserHandFadeOut::OnDisable() {
    if (_listeningEntity.IsNull()) return;
    EntityEventListenerDelegateExtensions::UnsubscribeFrom<IsHiddenComponent>(
        _listeningEntity, Engine::Action::From<&UserHandFadeOut::OnHidden>(this),
        Engine::Action::From<&UserHandFadeOut::OnShown>(this));
    _listeningEntity = ::Verrin::Entities::Entity::Null;
}

void UserHandFadeOut::OnDestroy() {
    // The pending call reaches into this component.
    _delayEnableColliders.Cancel();
}

void UserHandFadeOut::OnHidden() {
    _targetAlpha = 0.0f;
    if (Interaction::Hand::HandColliders* colliders = _handColliders.Get()) colliders->SetEnabled(false);
    // A collider comeback still waiting from an earlier show would otherwise switch the colliders
    // on while the hand is hidden.
    _delayEnableColliders.Cancel();
}

void UserHandFadeOut::OnShown() {
    _targetAlpha = 1.0f;
    // Showing twice restarts the delay rather than leaving two calls waiting.
    _delayEnableColliders.Cancel();
    _delayEnableColliders = Common::DelayedInvoke::DelayedUnscaledIgnorePause(
        Engine::Action::FromLambda(this,
                                   [this] {
                                       if (Interaction::Hand::HandColliders* colliders = _handColliders.Get())
                                           colliders->SetEnabled(true);
                                   }),
        _collidersDisabledDuration);
}

void UserHandFadeOut::Update() {
    // With a duration of 0.15 s, a frame of 0.015 s moves the opacity by 0.1, so a full fade takes
    // about ten frames; a duration of zero or less finishes in one.
    const float step = _fadeDuration > 0.0f ? Engine::Time::unscaledDeltaTime() / _fadeDuration : 1.0f;
    const float newAlpha = Engine::Mathf::MoveTowards(_currentAlpha, _targetAlpha, step);
    // Runs before the early return and on the new opacity, so the material is blended from the
    // first frame below 1 and, unless the platform forces transparency, opaque again in the frame
    // that reaches 1.
    SetTransparent(newAlpha < 1.0f || _shouldAlwaysBeTransparent);
    if (Engine::Mathf::Approximately(newAlpha, _currentAlpha)) return;
    if (Engine::Renderer* renderer = _handRenderer.Get()) {
        if (newAlpha == 0.0f) renderer->SetEnabled(false);
        else if (_currentAlpha == 0.0f) renderer->SetEnabled(true);
    }
    _currentAlpha = newAlpha;
    if (Engine::Material* material = HandMaterial()) {
        Engine::Color color = material->GetColor(ColorId());
        color.a = newAlpha;
        material->SetColor(ColorId(), color);
    }
}

void UserHandFadeOut::SetTransparent(bool transparent) {
    if (transparent == _isTransparent) return;
    _isTransparent = transparent;
    Engine::Material* material = HandMaterial();
    if (material == nullptr) return;
    material->SetShaderPassEnabled(DepthOnlyPass, transparent);
    material->SetInt(ZWriteId(), transparent ? 0 : 1);
    material->SetInt(SrcBlendId(), transparent ? 5 : 1);
    material->SetInt(DstBlendId(), transparent ? 10 : 0);
    material->SetRenderQueue(transparent ? TransparentRenderQueue : _opaqueRenderQueue);
}

} // namespace Verrin::WildWeave::User
