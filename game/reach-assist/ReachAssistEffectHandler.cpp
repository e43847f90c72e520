/*
 * Draws and fades the curve between a selected object and the hand. Components added to or removed
 * from the hand's entity drive it: the selection handlers set the followed entity and start a
 * fade, while Update moves the object end, checks the line of sight and refills the points. When
 * Update has to end a selection it removes the hand's component, so the ending runs through
 * OnSelectionRemoved like any other. The fade-out's completion hides the line and resets the
 * target position.
 */
#include "game/reach-assist/ReachAssistEffectHandler.h"

#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/Time.h"
#include "engine/tween/Tweens.h"
#include "game/entities/AudioClipComponentExtensions.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/events/EntityEventListenerDelegateExtensions.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"
#include "packages/entities/proxies/GameObjectComponentExtensions.h"

namespace WildWeave {

using Engine::Color;
using Engine::Vector3;
using Verrin::Entities::Entity;
using Verrin::Entities::Events::EntityEventListenerDelegateExtensions;
using Verrin::ReachAssist::HandTriggeringHighlightComponent;


namespace {
constexpr Color TransparentBlack{0.0f, 0.0f, 0.0f, 0.0f};

// The weights sum to 1: at t = 0.5 they are 0.125, 0.375, 0.375 and 0.125. At t = 0 the result is
// p0 and at t = 1 it is p3, so the control points bend the curve without moving its ends.
Vector3 CubicBezier(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t) {
    const float u = 1.0f - t;
    return p0 * (u * u * u) + p1 * (3.0f * u * u * t) + p2 * (3.0f * u * t * t) + p3 * (t * t * t);
}
} // namespace

void ReachAssistEffectHandler::Awake() {
    if (Engine::LineRenderer* line = _reachAssistLineRenderer.Get()) {
        // Read before any fade writes to the line; later the start colour may be half faded.
        _originalColor = line->startColor();
        line->SetEnabled(false);
        line->SetPositionCount(PointCount);
    }
}

void ReachAssistEffectHandler::OnEnable() {
    // Remembered separately because SetEntity may change _entity while enabled; OnDisable must
    // unsubscribe from the entity subscribed here.
    _subscribedEntity = _entity;
    if (_subscribedEntity.IsNull()) return;
    EntityEventListenerDelegateExtensions::SubscribeTo<&ReachAssistEffectHandler::OnSelectionAdded>(_subscribedEntity, this);
    EntityEventListenerDelegateExtensions::SubscribeTo<&ReachAssistEffectHandler::OnSelectionRemoved>(_subscribedEntity, this);
    EntityEventListenerDelegateExtensions::SubscribeTo<&ReachAssistEffectHandler::OnPullStarted>(_subscribedEntity, this);
}

void ReachAssistEffectHandler::OnDisable() {
    if (_subscribedEntity.IsNull()) return;
    EntityEventListenerDelegateExtensions::UnsubscribeFrom<&ReachAssistEffectHandler::OnSelectionAdded>(_subscribedEntity, this);
    EntityEventListenerDelegateExtensions::UnsubscribeFrom<&ReachAssistEffectHandler::OnSelectionRemoved>(_subscribedEntity,
                                                                                                        this);
    EntityEventListenerDelegateExtensions::UnsubscribeFrom<&ReachAssistEffectHandler::OnPullStarted>(_subscribedEntity, this);
    _subscribedEntity = Entity::Null;
}

Color ReachAssistEffectHandler::LineColor() const {
    const Engine::LineRenderer* line = _reachAssistLineRenderer.Get();
    return line == nullptr ? TransparentBlack : line->startColor();
}

void ReachAssistEffectHandler::SetLineColor(Color color) {
    if (Engine::LineRenderer* line = _reachAssistLineRenderer.Get()) {
        line->SetStartColor(color);
        line->SetEndColor(color);
    }
}

void ReachAssistEffectHandler::FadeLine(Color from, Color to, float duration) {
    // Two tweens must not write the colour at once. Stopping a running fade-out also keeps its
    // OnFadedOut from hiding a line that has just been selected again.
    if (_colorTween.IsActive()) _colorTween.Kill();
    SetLineColor(from);
    _colorTween = Engine::Tweens::To(Engine::Delegate<Color()>::From<&ReachAssistEffectHandler::LineColor>(this),
                                     Engine::Delegate<void(Color)>::From<&ReachAssistEffectHandler::SetLineColor>(this),
                                     to, duration);
    _colorTween.SetTarget(this);
}

void ReachAssistEffectHandler::OnSelectionAdded(SelectionAdded& added) {
    _reachAssistedEntity = added.Component().HighlightedEntity;
    if (Engine::LineRenderer* line = _reachAssistLineRenderer.Get()) line->SetEnabled(true);
    Vector3 centre;
    // From idle the line starts at the object; otherwise it glides on from where it was.
    if (_targetPosition == Vector3::zero() && _reachAssistedEntity.TryGetCenterOfMass(centre)) _targetPosition = centre;
    FadeLine(TransparentBlack, _originalColor, FadeInDuration);
}

void ReachAssistEffectHandler::OnSelectionRemoved(SelectionRemoved&) {
    FadeLine(_originalColor, TransparentBlack, FadeOutDuration);
    // Attached after FadeLine, which has replaced _colorTween with the new fade.
    _colorTween.OnComplete(Engine::Action::From<&ReachAssistEffectHandler::OnFadedOut>(this));
    // Update then finds no centre of mass, so the object end stays where it was while the line
    // fades.
    _reachAssistedEntity = Entity::Null;
}

void ReachAssistEffectHandler::OnFadedOut() {
    if (Engine::LineRenderer* line = _reachAssistLineRenderer.Get()) line->SetEnabled(false);
    // Zero doubles as the idle mark that OnSelectionAdded tests; without the reset the next
    // selection would glide in from the old object.
    _targetPosition = Vector3::zero();
}

void ReachAssistEffectHandler::OnPullStarted(PullStarted&) {
    Verrin::Audio::AudioAsset* audio = _reachAssistAudio.Get();
    if (audio == nullptr) return;
    AudioClipComponentExtensions::AsNewEntity(*audio).WithParent(&transform()).SpawnedBy(_entity);
}

void ReachAssistEffectHandler::Update() {
    Engine::LineRenderer* line = _reachAssistLineRenderer.Get();
    if (line == nullptr || (!line->enabled() && !_reachAssistedEntity.IsNull())) return;

    // The step is a share of the remaining distance: 0.02 s at speed 10 covers 0.2 of it, and the
    // clamp stops a long frame from overshooting. An entity without a centre of mass, such as a
    // destroyed one, ends the selection instead.
    Vector3 centre;
    if (_reachAssistedEntity.TryGetCenterOfMass(centre))
        _targetPosition = Vector3::Lerp(_targetPosition, centre, Engine::Mathf::Clamp01(Engine::Time::deltaTime() * _lerpSpeed));
    else if (!_entity.IsNull())
        _entity.Remove<HandTriggeringHighlightComponent>();

    const Engine::Transform* handStart = _handStartPoint.Get();
    const Vector3 handPoint = handStart == nullptr ? transform().position() : handStart->position();
    // The selection may just have ended above.
    if (Engine::Transform* target = Verrin::Entities::Components::GetTransform(_reachAssistedEntity)) {
        Engine::RaycastHit hit;
        Entity hitEntity;
        // Hitting the selected object itself is no obstruction. A hit that belongs to no entity
        // does count as one.
        if (Engine::Physics::Linecast(handPoint, target->position(), hit, _layersToIncludeForLinecast) &&
            !(Verrin::Entities::TryGetEntity(hit, hitEntity) && hitEntity == _reachAssistedEntity)) {
            // A copy, since handlers run during the removals and OnSelectionRemoved clears the
            // field.
            const Entity hidden = _reachAssistedEntity;
            hidden.Remove<Verrin::ReachAssist::ReachAssistSelectedComponent>();
            if (!_entity.IsNull()) _entity.Remove<HandTriggeringHighlightComponent>();
        }
    }

    const Vector3 p1 = _targetPosition + _startControlPointOffset;
    const Vector3 p2 = handPoint + _endControlPointOffset;
    // Dividing by PointCount - 1 gives t = 0 at index 0, the object, and t = 1 at index 29, the
    // hand.
    for (int i = 0; i < PointCount; ++i)
        _points[static_cast<std::size_t>(i)] =
            CubicBezier(_targetPosition, p1, p2, handPoint, static_cast<float>(i) / static_cast<float>(PointCount - 1));
    line->SetPositions(std::span<const Vector3>(_points));
}

} // namespace WildWeave
