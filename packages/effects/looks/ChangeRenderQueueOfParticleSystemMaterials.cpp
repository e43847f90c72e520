/*
 * Decides once, in Awake, whether the current display mode calls for the change, then gives the
 * renderer and, if needed, the trail a material with the new queue. InjectMembers has to run
 * before Awake, which reads the user info it fills. The trail copy is held in a handle until
 * OnDestroy releases it.
 */
#include "packages/effects/looks/ChangeRenderQueueOfParticleSystemMaterials.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/di/Injector.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/scene/SceneObject.h"
#include "packages/scene/user/IUserInfo.h"

namespace Verrin::Effects {

void ChangeRenderQueueOfParticleSystemMaterials::InjectMembers(Engine::DI::Injector& in) { in.Optional(_userInfo); }

void ChangeRenderQueueOfParticleSystemMaterials::Awake() {
    _particleSystem = sceneObject().GetComponent<Engine::ParticleSystem>();
    // Without the player's rig the game plays on a flat screen.
    const bool vr = _userInfo != nullptr && _userInfo->IsVR();
    // The modes are bits: on a flat screen mode is 4, so Both (6 & 4 = 4) goes on and VR (2 & 4 =
    // 0) stops here.
    const auto mode = static_cast<int32_t>(vr ? DesktopOrVRMode::VR : DesktopOrVRMode::Desktop);
    if ((static_cast<int32_t>(_displayModeRequired) & mode) == 0) return;

    Engine::ParticleSystem* system = _particleSystem.Get();
    auto* renderer = sceneObject().GetComponent<Engine::ParticleSystemRenderer>();
    if (system == nullptr || renderer == nullptr) {
        Engine::Log::Error(std::string(system == nullptr ? "No particle system" : "No particle system renderer") + " on " +
                               sceneObject().name() + ": its materials keep their render queue.",
                           this);
        return;
    }
    // The shared material is tested first because the result of material() is used without a
    // check.
    if (renderer->sharedMaterial() != nullptr) renderer->material()->SetRenderQueue(_renderQueue);
    Engine::Material* trail = renderer->trailMaterial();
    if (system->trails().enabled && trail != nullptr) {
        auto* copy = new Engine::Material(*trail);
        copy->SetRenderQueue(_renderQueue);
        renderer->SetTrailMaterial(copy);
        _trailCopy = copy;
    }
}

void ChangeRenderQueueOfParticleSystemMaterials::OnDestroy() {
    if (Engine::Material* copy = _trailCopy.Get()) Engine::Object::Destroy(copy);
}

} // namespace Verrin::Effects
