/*
 * Treats the blade as a thin box turned with this object, asks physics which colliders overlap it,
 * and reports each entity found to the EntitySliced listeners. The two member arrays are scratch
 * space for one Update: only the first found hits and the first sliced entities mean anything, and
 * the rest may be left from earlier frames.
 */
#include "game/magic/sword/SwordSliceDecalDrawer.h"

#include <algorithm>
#include <span>

#include "engine/physics/Physics.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Transform.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"

namespace WildWeave {

using Verrin::Entities::Entity;


namespace {
void RegisterCopy() {
    // The comma expression turns the call into an initialiser for the static, so only the first
    // drawer constructed registers the copy function.
    static const bool registered = (Engine::ComponentTypes::Register<SwordSliceDecalDrawer>(&SwordSliceDecalDrawer::CopyFields), true);
    (void)registered;
}
} // namespace

SwordSliceDecalDrawer::SwordSliceDecalDrawer() { RegisterCopy(); }

// Listeners on EntitySliced are not carried over; a copy has to be subscribed to separately.
void SwordSliceDecalDrawer::CopyFields(const SwordSliceDecalDrawer& from, SwordSliceDecalDrawer& to) {
    to._bladeLength = from._bladeLength;
    to._bladeHalfWidth = from._bladeHalfWidth;
    to._layerMask = from._layerMask;
}

void SwordSliceDecalDrawer::Update() {
    Entity own;
    Verrin::Entities::TryGetEntity(static_cast<const Engine::Component&>(*this), own);
    const Engine::Transform& blade = transform();
    const Engine::Vector3 start = blade.position();
    const Engine::Vector3 along = blade.forward();
    // The box is centred half a blade ahead, so it begins at this object instead of straddling it.
    // With the defaults the centre lies 0.4 along and the half extent is 0.4, which covers 0 to
    // 0.8.
    const Engine::Vector3 centre = start + along * (_bladeLength * 0.5f);
    const Engine::Vector3 halfExtents{_bladeHalfWidth, _bladeHalfWidth, _bladeLength * 0.5f};
    const int32_t found = Engine::Physics::OverlapBoxNonAlloc(centre, halfExtents, std::span<Engine::Collider*>(_hits),
                                                              blade.rotation(), _layerMask,
                                                              Engine::QueryTriggerInteraction::Ignore);
    std::size_t sliced = 0;
    for (int32_t i = 0; i < found; ++i) {
        Engine::Collider* collider = _hits[static_cast<std::size_t>(i)];
        Entity entity;
        if (collider == nullptr || !Verrin::Entities::TryGetEntity(*collider, entity) || entity == own) continue;
        // Searches only the entities already told this frame. An entity with three colliders in
        // the box is told once, with the point worked out from whichever collider physics listed
        // first.
        if (std::find(_sliced.begin(), _sliced.begin() + static_cast<std::ptrdiff_t>(sliced), entity) !=
            _sliced.begin() + static_cast<std::ptrdiff_t>(sliced))
            continue;
        _sliced[sliced++] = entity;
        // Projects the collider's centre onto the blade's axis and keeps the result on the blade:
        // with length 0.8, a centre 1.1 ahead gives the tip and one behind the start gives the
        // start.
        const float t = std::clamp(Engine::Vector3::Dot(collider->bounds().center() - start, along), 0.0f, _bladeLength);
        EntitySliced.Invoke(entity, start + along * t);
    }
}

} // namespace WildWeave
