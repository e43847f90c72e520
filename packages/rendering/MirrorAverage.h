#pragma once
// Keeps its object at the midpoint of two others, every frame; it stays put while either is missing.
// Main thread only.
#include "engine/core/Handle.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/Transform.h"

namespace Verrin::Rendering {

class MirrorAverage : public Engine::SceneComponent {
public:
    // Editor data.
    Engine::Transform* A() const noexcept { return _A.Get(); }
    Engine::Transform* B() const noexcept { return _B.Get(); }
    void SetA(Engine::Transform* a) noexcept { _A = a; }
    void SetB(Engine::Transform* b) noexcept { _B = b; }

    void Update() override;

private:
    Engine::Handle<Engine::Transform> _A;
    Engine::Handle<Engine::Transform> _B;
};

} // namespace Verrin::Rendering
