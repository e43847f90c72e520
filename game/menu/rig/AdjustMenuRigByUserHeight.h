#pragma once
// The menu rig's height pivot: while enabled its local position is (0, floor height, 0), following
// every change of the user's floor adjustment at once. Main thread only.
#include <memory>

#include "engine/di/Injector.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "packages/locomotion/IFloorAdjustment.h"

namespace Verrin::Menu {

class AdjustMenuRigByUserHeight : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    void InjectMembers(Engine::DI::Injector& in) override { in(_floorAdjustment); }
    void SetFloorAdjustment(std::shared_ptr<Locomotion::IFloorAdjustment> floorAdjustment) {
        _floorAdjustment = std::move(floorAdjustment);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnHeightChanged(float height);

    std::shared_ptr<Locomotion::IFloorAdjustment> _floorAdjustment;
};

} // namespace Verrin::Menu
