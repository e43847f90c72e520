/*
 * Keeps a capsule shape in the manager's class-wide caster list while the component is enabled,
 * and can take that shape from a collider on the same object. The list holds handles, so a changed
 * field reaches the shadows at the manager's next Update without registering again.
 */
#include "game/passthrough/ContactShadowCaster.h"

#include <algorithm>

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/SceneObject.h"
#include "game/passthrough/ContactShadowManager.h"

namespace Verrin::WildWeave::Passthrough::ContactShadows {

ContactShadowCaster::ContactShadowCaster() {
    static const bool registered =
        (Engine::ComponentTypes::Register<ContactShadowCaster>(&ContactShadowCaster::CopyFields), true);
    (void)registered;
}

void ContactShadowCaster::CopyFields(const ContactShadowCaster& from, ContactShadowCaster& to) {
    to._center = from._center;
    to._radius = from._radius;
    to._heightAxis = from._heightAxis;
    to._height = from._height;
}

void ContactShadowCaster::Reset() {
    if (const auto* sphere = sceneObject().GetComponent<Engine::SphereCollider>()) {
        _center = sphere->center();
        _radius = sphere->radius();
        // The axis is left as it was: with no straight part both ends fall on the centre, whatever
        // the axis.
        _height = 0.0f;
        return;
    }
    // Height 2 with radius 0.5 leaves a straight part of 1; height 0.8 would leave -0.2 and is
    // held at 0.
    if (const auto* capsule = sceneObject().GetComponent<Engine::CapsuleCollider>()) {
        _center = capsule->center();
        _radius = capsule->radius();
        // A capsule shorter than its two caps is a sphere.
        _height = std::max(0.0f, capsule->height() - 2.0f * capsule->radius());
        _heightAxis = static_cast<Common::Axis>(capsule->direction());
    }
}

void ContactShadowCaster::OnEnable() { ContactShadowManager::AddCaster(Engine::Handle<ContactShadowCaster>(this)); }

void ContactShadowCaster::OnDisable() { ContactShadowManager::RemoveCaster(Engine::Handle<ContactShadowCaster>(this)); }

} // namespace Verrin::WildWeave::Passthrough::ContactShadows
