/*
 * Lays out the suggestion texts in three steps within one Update: read every container into
 * camera-space entries, relax those entries against each other, then write position, scale and
 * rotation back. The relaxation touches only the entries, never a transform, so it works on one
 * consistent snapshot of the frame. _viewportSuggestions is the shared state between the steps; it
 * is filled and emptied within the same call. Each entry carries its own speeds, which decide how
 * strongly it is pulled and how hard it pushes others.
 */
#include "game/voice/suggestions/text/VoiceSuggestion2DPhysics.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/ComponentTypes.h"
#include "game/voice/suggestions/SuggestionTextContainerComponent.h"
#include "packages/common/math/LineSegment2D.h"
#include "packages/common/math/RangeExtensions.h"
#include "packages/common/math/VerrinMathGeometry.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/components/EntityComponentsRegistry.h"
#include "packages/entities/core/components/ScenePresenceComponents.h"
#include "packages/entities/hierarchy/UserComponent.h"
#include "packages/entities/proxies/GameObjectComponentExtensions.h"
#include "packages/scene/platforms/PlatformSpecificObject.h"
#include "packages/scene/user/UserRigManager.h"

namespace Verrin::WildWeave::Voice {

using Engine::Vector2;
using Engine::Vector3;
using ::Verrin::Entities::Entity;
using ::Verrin::Entities::Components::EntityComponentsRegistry;

namespace {

// A starting capacity, not a limit: a seventeenth text just makes the vector grow.
constexpr std::size_t TypicalTexts = 16;

// The segment and the centre must shift together. The forces are computed from the segment, but
// Update places the container from Center, so moving only one would lose the result.
void MoveBy(VoiceSuggestion2DPhysics::ViewportSuggestion& s, Vector3 move) {
    s.LineSegment = s.LineSegment + move;
    s.Center += move;
}

} // namespace

VoiceSuggestion2DPhysics::VoiceSuggestion2DPhysics() {
    // A function-local static, so registration runs with the first instance constructed and not
    // again. The comma expression yields true whatever Register returns.
    static const bool registered =
        (Engine::ComponentTypes::Register<VoiceSuggestion2DPhysics>(&VoiceSuggestion2DPhysics::CopyFields), true);
    (void)registered;
    _viewportSuggestions.reserve(TypicalTexts);
}

// Copies editor data only. The injected _userInfo and the frame's entries stay those of the target
// instance.
void VoiceSuggestion2DPhysics::CopyFields(const VoiceSuggestion2DPhysics& from, VoiceSuggestion2DPhysics& to) {
    to._targetEntityDistance = from._targetEntityDistance;
    to._minDistanceBetweenText = from._minDistanceBetweenText;
    to._speed = from._speed;
    to._userAndGlobalSpeed = from._userAndGlobalSpeed;
    to._zSpeed = from._zSpeed;
    to._userAndGlobalZSpeed = from._userAndGlobalZSpeed;
    to._iterations = from._iterations;
    to._distanceRange = from._distanceRange;
    to._scaleRange = from._scaleRange;
    to._userOffset = from._userOffset;
    to._desktopUserOffset = from._desktopUserOffset;
}

// A size of (1.0, 0.2) gives a = 0.1 and b = 0.5, so the segment runs from x = -0.4 to 0.4. A text
// that has not been laid out yet, with size zero, falls back to the minimums and runs from -0.1 to
// 0.1.
Common::LineSegment VoiceSuggestion2DPhysics::CoreSegment(Vector2 size) noexcept {
    const float a = std::max(size.y, MinHeight) / 2.0f;
    const float b = std::max(size.x, MinWidth) / 2.0f;
    return {Vector3(a - b, 0.0f, 0.0f), Vector3(b - a, 0.0f, 0.0f)};
}

// The Steam screen mode counts only together with the Steam Deck flag; the iOS screen mode counts
// whatever the flag says.
bool VoiceSuggestion2DPhysics::DoublesObjectTexts(Platform platform, bool isSteamDeck) noexcept {
    return (platform == Platform::SteamScreenMode && isSteamDeck) || platform == Platform::iOSScreenMode;
}

// With the default _distanceRange of 0.5 to 5, a distance of 2.75 lies halfway, so the scale is
// the middle of _scaleRange. A text without any anchor also counts as an object text here, because
// its IsWorldSuggestion stays false.
float VoiceSuggestion2DPhysics::ScaleFor(float distance, bool isWorldSuggestion, Platform platform, bool isSteamDeck) const noexcept {
    const float scale = Common::Lerp(_scaleRange, Common::InverseLerp(_distanceRange, distance));
    return !isWorldSuggestion && DoublesObjectTexts(platform, isSteamDeck) ? scale * 2.0f : scale;
}

// Needs a.Entity to hold a value, as it is dereferenced unchecked; Relax tests it first.
void VoiceSuggestion2DPhysics::PullToAnchor(ViewportSuggestion& a) const {
    const Vector3 anchor = *a.Entity;
    const Vector3 closest = Common::VerrinMathGeometry::ClosestPointOnLineSegment(anchor, a.LineSegment.Start, a.LineSegment.End);
    const Vector2 toAnchor(anchor.x - closest.x, anchor.y - closest.y);
    const float d = toAnchor.magnitude();
    Vector2 u(0.0f, 1.0f);
    // An anchor on the segment itself has no direction: the text goes up, off its object.
    if (d > Epsilon) {
        u = toAnchor / d;
        // Inside the ring the direction flips, so the text is pushed out to the radius instead of
        // in to the anchor.
        if (d < a.EntityRadius) u = -u;
    }
    // With radius 0.3 and speed 0.01, a text at 0.5 moves 0.001 closer, and one at 0.1 moves 0.001
    // away. At speed 0.2 each pass closes a tenth of the gap, so the speeds and _iterations must
    // be tuned together.
    const Vector2 inPlane = u * (std::abs(d - a.EntityRadius) * 0.5f * a.Speed);
    MoveBy(a, Vector3(inPlane.x, inPlane.y, (anchor.z - closest.z) * 0.5f * a.ZSpeed));
}

// Relax calls this for both orders of each pair, and a.Speed scales all the moves. An entry with
// speed 0 therefore pushes nothing on its own turn but is still pushed when the other text is a.
void VoiceSuggestion2DPhysics::Separate(ViewportSuggestion& a, ViewportSuggestion& b) const {
    Common::LineSegment2D between;
    Common::VerrinMathGeometry::CalculateSegmentSegmentDistance2D(Common::LineSegment2D(a.LineSegment),
                                                                 Common::LineSegment2D(b.LineSegment), between);
    const float length = between.Length();
    // With a minimum of 0.1 and a gap of 0.04, the overlap is 0.06; at speed 0.2 each text then
    // moves 0.006. Texts further apart than the minimum give 0 and stay put.
    const float overlap = std::max(_minDistanceBetweenText - length, 0.0f);
    // Touching or crossing segments have no direction to part along.
    const Vector2 v = length > Epsilon ? between.Direction() / length : Vector2(0.0f, 0.0f);
    const Vector2 m = v * (overlap * 0.5f * a.Speed);
    MoveBy(a, Vector3(-m.x, -m.y, 0.0f));
    MoveBy(b, Vector3(m.x, m.y, 0.0f));
    if (!b.Entity.has_value()) return;
    const Vector3 anchor = *b.Entity;
    // Measured after a has already been moved by the step above, so the clearance reflects its new
    // place.
    const Vector3 closest = Common::VerrinMathGeometry::ClosestPointOnLineSegment(anchor, a.LineSegment.Start, a.LineSegment.End);
    const float e = Vector2(anchor.x - closest.x, anchor.y - closest.y).magnitude();
    const float clear = std::max(_targetEntityDistance + a.EntityRadius - e, 0.0f);
    const Vector2 away = v * (clear * 0.5f * a.Speed);
    // Only a gives way to b's anchor. The push runs along the line between the two texts, so it is
    // zero when their segments touch. Depth is left alone here; only PullToAnchor changes it.
    MoveBy(a, Vector3(-away.x, -away.y, 0.0f));
}

// Entries are changed in place, one after another, so later ones react to moves made earlier in
// the same pass and the result depends on their order.
void VoiceSuggestion2DPhysics::Relax(std::span<ViewportSuggestion> entries) const {
    for (int32_t pass = 0; pass < _iterations; ++pass) {
        for (std::size_t i = 0; i < entries.size(); ++i) {
            ViewportSuggestion& a = entries[i];
            if (a.Entity.has_value()) PullToAnchor(a);
            for (std::size_t j = 0; j < entries.size(); ++j)
                if (j != i) Separate(a, entries[j]);
        }
    }
}

void VoiceSuggestion2DPhysics::Update() {
    Engine::Camera* camera = Engine::Camera::main();
    if (camera == nullptr) return;
    Engine::Transform& cameraTransform = camera->transform();
    const float cameraScale = cameraTransform.lossyScale().x;
    const Scene::User::IUserHead* head = _userInfo != nullptr ? _userInfo->Head() : nullptr;
    // Without user info or a head, the camera's position stands in for the head.
    const Vector3 headPosition = head != nullptr ? head->Transform().position() : cameraTransform.position();
    const Scene::User::UserRigManager* rig = Scene::User::UserRigManager::Instance();
    const bool inHeadset = rig != nullptr && rig->VRModeActive();

    for (const Entity entity : EntityComponentsRegistry<SuggestionTextContainerComponent>::GetEntities()) {
        Engine::Transform* container = nullptr;
        if (!::Verrin::Entities::Components::TryGetTransform(entity, container)) continue;
        const SuggestionTextContainerComponent& text = entity.Get<SuggestionTextContainerComponent>();
        const Common::LineSegment local = CoreSegment(text.Size);
        ViewportSuggestion entry;
        // Goes from container space through the world into camera space, so the scale and rotation
        // the container currently has are part of the segment's length and slant.
        entry.LineSegment = {cameraTransform.InverseTransformPoint(container->TransformPoint(local.Start)),
                             cameraTransform.InverseTransformPoint(container->TransformPoint(local.End))};
        entry.Center = cameraTransform.InverseTransformPoint(container->position());
        entry.Transform = container;
        const Entity target = text.TargetEntity;
        Vector3 centerOfMass;
        if (target == Entity::World || target.Has<::Verrin::Entities::Components::UserComponent>()) {
            Vector3 anchor;
            if (inHeadset) {
                Vector3 flat = cameraTransform.forward();
                flat.y = 0.0f;
                // Looking straight up or down leaves no horizontal direction to turn by, so the
                // offset is then applied unrotated.
                const Engine::Quaternion turn =
                    flat.sqrMagnitude() > 0.0f ? Engine::Quaternion::LookRotation(flat) : Engine::Quaternion::identity();
                anchor = headPosition + turn * _userOffset;
            } else {
                anchor = camera->ViewportToWorldPoint(_desktopUserOffset);
            }
            entry.Entity = cameraTransform.InverseTransformPoint(anchor);
            // EntityRadius keeps its 0 here, so these texts are drawn onto the anchor itself
            // rather than to a ring around it.
            entry.Speed = _userAndGlobalSpeed;
            entry.ZSpeed = _userAndGlobalZSpeed;
            entry.IsWorldSuggestion = true;
        } else if (target.TryGetCenterOfMass(centerOfMass)) {
            ::Verrin::Entities::Components::ScaleComponent scale;
            // NoObjectScale is used as the half size directly and is not halved again.
            const float half = target.TryGet(scale) ? scale.Scale / 2.0f : NoObjectScale;
            entry.Entity = cameraTransform.InverseTransformPoint(centerOfMass);
            // Dividing by the camera's scale brings the world length into camera space;
            // _targetEntityDistance is added in camera units. A scale of 0.5 gives 0.25 + 0.1 =
            // 0.35 at camera scale 1, and 0.225 at camera scale 2.
            entry.EntityRadius = half / cameraScale + _targetEntityDistance;
            entry.Speed = _speed;
            entry.ZSpeed = _zSpeed;
        }
        _viewportSuggestions.push_back(entry);
    }

    Relax(_viewportSuggestions);

    const Platform platform = PlatformSpecificObject::CurrentPlatform();
    const bool isSteamDeck = PlatformSpecificObject::IsSteamDeck();
    for (const ViewportSuggestion& entry : _viewportSuggestions) {
        Engine::Transform* container = entry.Transform.Get();
        if (container == nullptr) continue;
        // Taken before SetPosition below, so the scale follows the place the container held when
        // the frame began.
        const float distance = Vector3::Distance(headPosition, container->position());
        const float s = ScaleFor(distance, entry.IsWorldSuggestion, platform, isSteamDeck);
        const Vector3 position = cameraTransform.TransformPoint(entry.Center);
        container->SetLocalScale(Vector3(s, s, s));
        container->SetPosition(position);
        const Vector3 look = position - cameraTransform.position();
        // A text exactly at the camera has no direction to look along and keeps its rotation.
        if (look.sqrMagnitude() > 0.0f) container->SetRotation(Engine::Quaternion::LookRotation(look));
    }
    // Without this the next Update would append to the old entries and each text would push
    // against its own stale copy.
    _viewportSuggestions.clear();
}

} // namespace Verrin::WildWeave::Voice
