#pragma once
// The menu's document is left disabled in the scene file, so it builds no tree before the menu's
// components are made; this enables it on creation, ahead of every other component.
#include "engine/scene/SceneComponent.h"

namespace Verrin::Menu {

class MenuActivate : public Engine::SceneComponent {
public:
    static constexpr int ExecutionOrder = -999;

protected:
    void Awake() override;
};

} // namespace Verrin::Menu
