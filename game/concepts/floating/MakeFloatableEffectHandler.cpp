/*
 * Drives floating bodies from per-entity settings that exist exactly as long as floating is
 * tracked. The component's added event creates them along with a keyed zero-gravity request, and
 * its removed event drops both. In between, each physics step walks the settings registry, steers
 * every body towards its anchor by bounded changes of velocity, and collects the entities that
 * must stop. Those are released only after the walk, mostly by removing the component, so that the
 * removed event does the cleaning up.
 */
#include "game/concepts/floating/MakeFloatableEffectHandler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "game/concepts/floating/FloatableSettings.h"
#include "packages/common/collections/CollectionPools.h"
#include "packages/common/physics/PhysicsBody.h"
#include "packages/entities/components/InteractionComponents.h"
#include "packages/entities/components/WantToAddComponentExtensions.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/components/EntityComponentsRegistry.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/core/ObjectKey.h"
#include "packages/entities/core/components/ScenePresenceComponents.h"
#include "packages/entities/hierarchy/ParentEntityComponent.h"
#include "packages/entities/proxies/GameObjectComponentExtensions.h"
#include "packages/reach-assist/ReachAssistComponents.h"

namespace WildWeave {

using Engine::Quaternion;
using Engine::Vector3;
using Verrin::Entities::Entity;
using Verrin::Entities::ObjectKey;
using Verrin::Entities::Components::AnchorComponent;
using Verrin::Entities::Components::EntityComponentsRegistry;
using Verrin::Entities::Components::ZeroGravityComponent;
using Verrin::Entities::Events::EntityEvents;

namespace {

constexpr float MinAngle = 0.00001f;
constexpr float MinSpecifiedRotation = 0.00001f;

// Exactly 0 means not set, so a component cannot ask for a zero distance or delta; negative values
// pass through.
float OrDefault(float value, float fallback) { return value == 0.0f ? fallback : value; }

// Wraps each angle separately into 0 up to but not including 360, so -90 becomes 270.
Vector3 InZeroTo360(Vector3 euler) {
    return {Engine::Mathf::Repeat(euler.x, 360.0f), Engine::Mathf::Repeat(euler.y, 360.0f),
            Engine::Mathf::Repeat(euler.z, 360.0f)};
}

} // namespace

// Unsubscribes a handler destroyed while still listening, since the events were given its raw
// pointer; after an earlier OnDisable this does nothing.
MakeFloatableEffectHandler::~MakeFloatableEffectHandler() { OnDisable(); }

void MakeFloatableEffectHandler::OnEnable() {
    if (_listening) return;
    _listening = true;
    EntityEvents::Implement<&MakeFloatableEffectHandler::OnAdded>(this, 0);
    EntityEvents::Implement<&MakeFloatableEffectHandler::OnRemoved>(this, 0);
}

// Entities already floating keep their settings and zero-gravity request while the handler is
// disabled; FixedUpdate sorts them out afterwards.
void MakeFloatableEffectHandler::OnDisable() {
    if (!_listening) return;
    _listening = false;
    EntityEvents::Unimplement<&MakeFloatableEffectHandler::OnAdded>(this);
    EntityEvents::Unimplement<&MakeFloatableEffectHandler::OnRemoved>(this);
}

void MakeFloatableEffectHandler::OnAdded(Verrin::Entities::Events::EntityComponentAddedEvent<Floatable>&, Entity entity) {
    if (!entity.Has<AnchorComponent>()) {
        Engine::Transform* transform = nullptr;
        if (!Verrin::Entities::Components::TryGetTransform(entity, transform)) {
            // Nothing to hang it from: it does not float, and nothing is asked of its physics.
            Engine::Log::Warning("MakeFloatableEffectHandler: an entity without an anchor or a transform cannot float.");
            return;
        }
        // Must come before the settings are filled, because GetAnchorPosition reads this
        // component.
        entity.AddOrReplace(AnchorComponent(transform->position(), transform->rotation()));
    }
    // The settings mark an entity as floating; a second add keeps its phase, anchor and
    // accumulated turn.
    if (entity.Has<FloatableSettings>()) return;

    // EndFloating must withdraw the request with this same key.
    entity.WantToAdd<ZeroGravityComponent>(ObjectKey(this));
    FloatableSettings settings;
    settings.StartTimeOffset = Engine::Random::Range(0, 20);
    settings.Anchor = entity.GetAnchorPosition();
    settings.RandomRotationDirection = Engine::Random::onUnitSphere() * _rotationMultiplier;
    settings.AccumulatedRotation = Vector3::zero();
    // The result is not checked here, because FixedUpdate looks for a null body and releases the
    // entity.
    Verrin::Entities::Components::TryGetPhysicsBody(entity, settings.PhysicsBody);
    entity.AddOrReplace(settings);
}

void MakeFloatableEffectHandler::OnRemoved(Verrin::Entities::Events::EntityComponentRemovedEvent<Floatable>&,
                                           Entity entity) {
    EndFloating(entity);
}

// Reached through OnRemoved, or directly from FixedUpdate when no component is left whose removal
// could trigger it.
void MakeFloatableEffectHandler::EndFloating(Entity entity) {
    entity.WantToRemove<ZeroGravityComponent>(ObjectKey(this));
    entity.Remove<FloatableSettings>();
}

void MakeFloatableEffectHandler::FixedUpdate() {
    // Removal is put off because it drops FloatableSettings, the very registry the loop below
    // walks.
    std::vector<Entity>* release = nullptr;
    auto releaseHandle = Verrin::Common::ListPool<Entity>::Get(release);
    const float step = Engine::Time::fixedDeltaTime();
    const float time = Engine::Time::time();

    for (const Entity entity : EntityComponentsRegistry<FloatableSettings>::GetEntities()) {
        // A reference, so that the turn accumulated below is kept for the next step.
        FloatableSettings& s = EntityComponentsRegistry<FloatableSettings>::Get(entity);
        const Verrin::Common::PhysicsBody body = s.PhysicsBody;
        if (body.IsNull()) {
            release->push_back(entity);
            continue;
        }
        Floatable m;
        if (!entity.TryGet(m)) {
            // Gone (its removal came while the handler was disabled): end what the removal would have
            // ended. Merely disabled: not driven meanwhile.
            if (!entity.Has<Floatable>(true)) release->push_back(entity);
            continue;
        }
        const float hover = OrDefault(m.HoverDistance, _hoverDistance);
        const float delta = OrDefault(m.MaxDistanceDelta, _maxDistanceDelta);
        const float far = OrDefault(m.MaxDistanceFromAnchor, _maxDistanceFromAnchor);
        // Read before the leash may move the body, so the bob's velocity is worked out from where
        // the step began.
        const Vector3 p = body.position();

        // Turning towards the anchor's rotation plus the slow turn so far.
        AnchorComponent anchor;
        const Quaternion anchorRotation = entity.TryGet(anchor) ? anchor.Rotation : Quaternion::identity();
        const Quaternion target = Quaternion::Euler(InZeroTo360(anchorRotation.eulerAngles()) + s.AccumulatedRotation);
        float angle = 0.0f;
        Vector3 axis;
        (target * Quaternion::Inverse(body.rotation())).ToAngleAxis(angle, axis);
        // Takes the shorter way round: 350 degrees becomes -10.
        if (angle > 180.0f) angle -= 360.0f;
        // With almost no rotation left the axis carries no useful direction, so the angular
        // velocity is left as it is.
        if (std::fabs(angle) > MinAngle) {
            const Vector3 angular = Vector3::MoveTowards(body.angularVelocity(), axis * angle, delta);
            body.SetAngularVelocity(Vector3::ClampMagnitude(angular, _angularVelocityLimit));
        }

        // The leash.
        if (Vector3::Distance(body.position(), s.Anchor) > far)
            body.SetPosition(Vector3::MoveTowards(body.position(), s.Anchor, delta));

        // The slow turn.
        Vector3 direction = s.RandomRotationDirection;
        // Only the direction of the specified rotation counts: {0, 2, 0} with a multiplier of 50
        // gives {0, 50, 0}. One of nearly zero length stops the slow turn instead of being
        // normalized.
        if (m.SpecifyRotation) {
            direction = m.SpecifiedRotation.magnitude() < MinSpecifiedRotation
                            ? Vector3::zero()
                            : m.SpecifiedRotation.normalized() * _rotationMultiplier;
        }
        // At 50 degrees per second and a step of 0.02 s this adds 1 degree in total.
        s.AccumulatedRotation += direction * step;

        // Bobbing.
        if (step > 0.0f) {
            // With an anchor at height 2 and a hover of 0.05 the target swings between 1.95 and
            // 2.05.
            const Vector3 targetPosition =
                s.Anchor + Vector3::up() * hover * std::sin(time + static_cast<float>(s.StartTimeOffset));
            // The velocity that would reach the target in one step: 0.05 away at 0.02 s asks for
            // 2.5, of which a delta of 0.25 grants only a tenth from rest.
            const Vector3 wanted = (targetPosition - p) / step;
            const Vector3 velocity = Vector3::MoveTowards(body.velocity(), wanted, delta);
            body.SetVelocity(Vector3::ClampMagnitude(velocity, _velocityLimit));
        }

        ReleaseIfHandled(entity, *release);
    }

    for (const Entity entity : *release) {
        // A successful removal ends floating through OnRemoved; when the component was already
        // gone, no event comes and the cleanup is called here.
        if (!entity.Remove<Floatable>()) EndFloating(entity);
    }
}

// Searches from the root down, so a grabbed child of one floating entity also releases its
// floating siblings.
void MakeFloatableEffectHandler::ReleaseIfHandled(Entity entity, std::vector<Entity>& release) {
    using Verrin::Entities::Components::Interaction::IsGrabbedComponent;
    using Verrin::ReachAssist::IsBeingReachAssisted;
    const Entity root = entity.GetRootParent();
    _entityBuffer.push_back(root);
    root.GetAllChildrenRecursively(_entityBuffer);
    const bool handled = std::any_of(_entityBuffer.begin(), _entityBuffer.end(), [](Entity e) {
        return e.Has<IsGrabbedComponent>() || e.Has<IsBeingReachAssisted>();
    });
    if (handled) {
        for (const Entity e : _entityBuffer) {
            // Each floating entity of a held hierarchy runs this search in the same step, so the
            // list is checked to avoid adding one again.
            if (e.Has<Floatable>() && std::find(release.begin(), release.end(), e) == release.end()) release.push_back(e);
        }
    }
    // The next call appends to this buffer, so leftovers would mix two hierarchies; clearing keeps
    // its capacity.
    _entityBuffer.clear();
}

} // namespace WildWeave
