#pragma once
// On a throwable object: raises EntityThrownOverCourtyardWallEvent on the object's entity when it flies
// out over a courtyard wall after a throw by hand. On entering a trigger whose entity has an enabled
// OverCourtyardWallTriggerComponent, the object must not be held now, must have been let go at most
// _maxTimeSinceGrabbed game seconds ago (never held counts as forever), and must have a physics body
// whose velocity does not point against the trigger's forward axis (outward). The monitor of
// IsGrabbedComponent runs while the component is enabled. Main thread only.
#include "engine/physics/Collider.h"
#include "packages/common/wiring/WiredComponent.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/proxies/EntityProxy.h"

namespace WildWeave {

class ObjectThrownOverCourtyardWall final : public Verrin::Common::WiredComponent<ObjectThrownOverCourtyardWall> {
public:
    static constexpr auto Wiring() {
        return Verrin::Common::WireFields(Verrin::Common::GetComponentAttribute(&ObjectThrownOverCourtyardWall::_entity));
    }

    ObjectThrownOverCourtyardWall();
    static void CopyFields(const ObjectThrownOverCourtyardWall& from, ObjectThrownOverCourtyardWall& to);

    float _maxTimeSinceGrabbed = 5.0f;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(Engine::Collider& other) override;

private:
    Verrin::Entities::Entity _entity;
    bool _monitoring = false;
};

} // namespace WildWeave
