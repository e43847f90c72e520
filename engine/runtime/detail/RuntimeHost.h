#pragma once
// The runtime's objects in the survivors' scene: "ProjectContext" with the host component, and under
// it the inactive holder that template copies are made in. The host going away (destroyed at
// Application::Shutdown, freed at Application::Reset) ends the runtime.
#include "engine/scene/SceneComponent.h"

namespace Engine::Detail {

class RuntimeHost final : public SceneComponent {
public:
    RuntimeHost() = default;
    ~RuntimeHost() override;
    void OnDestroy() override;
};

// Made, with the host, on first use.
SceneObject& InstantiationHolder();
void OnRuntimeHostGone(const RuntimeHost& host) noexcept;

} // namespace Engine::Detail
