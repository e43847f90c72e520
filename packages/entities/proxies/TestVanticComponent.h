#pragma once
// A scene component with one property and nothing else, for trying out the scene side by hand.
#include "engine/scene/SceneComponent.h"

namespace Verrin::Entities {

class TestVanticComponent : public Engine::SceneComponent {
public:
    bool Property() const noexcept { return _property; }
    void SetProperty(bool value) noexcept { _property = value; }

private:
    bool _property = false;
};

} // namespace Verrin::Entities
