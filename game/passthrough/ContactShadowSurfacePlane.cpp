/*
 * Keeps the component in the manager's surface list while it is enabled and reports its size. The
 * manager asks for the size in each Update that has casters, so a plane that is resized or goes
 * away changes the grid without registering again.
 */
#include "game/passthrough/ContactShadowSurfacePlane.h"

#include "engine/scene/ComponentTypes.h"
#include "game/passthrough/ContactShadowManager.h"

namespace Verrin::WildWeave::Passthrough::ContactShadows {

ContactShadowSurfacePlane::ContactShadowSurfacePlane() {
    static const bool registered =
        (Engine::ComponentTypes::Register<ContactShadowSurfacePlane>(&ContactShadowSurfacePlane::CopyFields), true);
    (void)registered;
}

// The copy wires its own plane and renderer.
void ContactShadowSurfacePlane::CopyFields(const ContactShadowSurfacePlane& from, ContactShadowSurfacePlane& to) {
    to._fallbackDimension = from._fallbackDimension;
}

float ContactShadowSurfacePlane::Width() const {
    const Engine::ScenePlane* plane = _scenePlane.Get();
    return plane != nullptr ? plane->Width() : _fallbackDimension.x;
}

float ContactShadowSurfacePlane::Height() const {
    // Chooses its source by the same test as Width, so both sides describe one rectangle; a mix of
    // plane and fallback would give a grid that fits neither.
    const Engine::ScenePlane* plane = _scenePlane.Get();
    return plane != nullptr ? plane->Height() : _fallbackDimension.y;
}

void ContactShadowSurfacePlane::OnEnable() {
    ContactShadowManager::AddSurface(Engine::Handle<ContactShadowSurfacePlane>(this));
}

void ContactShadowSurfacePlane::OnDisable() {
    ContactShadowManager::RemoveSurface(Engine::Handle<ContactShadowSurfacePlane>(this));
}

} // namespace Verrin::WildWeave::Passthrough::ContactShadows
