#pragma once
// Moves the materials of the particle system on its object to another render queue, in the display
// modes it is meant for: its renderer's material and, when trails are on, the trail material, each
// replaced by a copy of its own so the shared assets keep their queue. Done once, when it wakes; a
// missing particle system or renderer is logged. Main thread only.
#include <cstdint>
#include <memory>

#include "engine/core/Handle.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Material.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"

namespace Verrin::Scene::User {
class IUserInfo;
}

namespace Verrin::Effects {

enum class DesktopOrVRMode : int32_t { VR = 2, Desktop = 4, Both = 6 };

class ChangeRenderQueueOfParticleSystemMaterials : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    DesktopOrVRMode _displayModeRequired = DesktopOrVRMode::Both;
    int _renderQueue = 3000;

    void InjectMembers(Engine::DI::Injector& in) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Engine::Handle<Engine::ParticleSystem> _particleSystem;
    std::shared_ptr<Scene::User::IUserInfo> _userInfo;
    // The trail material's copy is this component's to release (the renderer's own copy is the renderer's).
    Engine::Handle<Engine::Material> _trailCopy;
};

} // namespace Verrin::Effects
