#pragma once
// A hovering object's charge. A mark or re-mark tops the charge up to 0.05 (to full when the object
// may not charge). Each frame a held object that may charge fills by delta time / ChargeDuration up to
// 1; any other drains by delta time / DischargeDuration, and at 0 it is let go and stops hovering
// (grabbed, hover and charge marks removed, in that order). Objects without a duration, a hover mark or
// a charge are passed over. Main thread only.
#include <vector>

#include "engine/scene/SceneComponent.h"
#include "game/magic/TelekinesisHoverComponent.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/EntityComponentEvents.h"

namespace WildWeave {

class TelekinesisHoverDurationManager : public Engine::SceneComponent {
public:
    static constexpr float MarkedCharge = 0.05f;

    ~TelekinesisHoverDurationManager() override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void OnTelekinesisHoverComponentChanged(
        Verrin::Entities::Events::EntityComponentChangedEvent<TelekinesisHoverComponent>& changed,
        Verrin::Entities::Entity target);

    bool _listening = false;
    // Filled and emptied within one update.
    std::vector<Verrin::Entities::Entity> _ranOut;
    std::vector<Verrin::Entities::Entity> _hovering;
};

} // namespace WildWeave
