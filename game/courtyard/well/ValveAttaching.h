#pragma once
// The loose valve wheel of the well's crank. When a collider enters its trigger and belongs to an
// entity with an enabled WellEntityComponent, it invokes ValveStickEntityEvent on that entity and
// destroys its own entity: the well shows its fixed valve in its place. Main thread only.
#include "engine/physics/Collider.h"
#include "packages/common/wiring/WiredComponent.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/proxies/EntityProxy.h"

namespace WildWeave {

class ValveAttaching final : public Verrin::Common::WiredComponent<ValveAttaching> {
public:
    static constexpr auto Wiring() {
        return Verrin::Common::WireFields(Verrin::Common::GetComponentAttribute(&ValveAttaching::_entity));
    }

protected:
    void OnTriggerEnter(Engine::Collider& other) override;

private:
    Verrin::Entities::Entity _entity;
};

} // namespace WildWeave
