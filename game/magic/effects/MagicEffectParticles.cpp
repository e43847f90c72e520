/*
 * Copies a particle template through the container, places the copy in the world and ties its
 * emission shape to the affected object's mesh.
 */
#include "game/magic/effects/MagicEffectParticles.h"

#include "engine/core/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/MeshRenderer.h"
#include "packages/scene/SceneObjectInjector.h"

namespace WildWeave {

Engine::SceneObject* MagicEffectParticles::Spawn(const std::weak_ptr<Engine::DI::DiContainer>& container,
                                                 const Verrin::Common::Prefab& particles, Engine::Vector3 worldPosition,
                                                 Engine::Transform& parent, const Engine::SceneObject& meshSource,
                                                 const Engine::Object* context) {
    // An empty prefab is accepted as "no particles" and stays silent, unlike the missing container
    // below.
    const Engine::SceneObject* objectTemplate = particles.GameObject();
    if (objectTemplate == nullptr) return nullptr;
    // The lock keeps the container alive until the copy is made; it gives null both when none was
    // ever set and when it has since been destroyed.
    const std::shared_ptr<Engine::DI::DiContainer> made = container.lock();
    if (made == nullptr) {
        Engine::Log::Warning("A magic effect was not injected with a container; its particles are not shown.", context);
        return nullptr;
    }
    Engine::SceneObject* copy = Verrin::Scene::SceneObjectInjector::Instantiate(*made, *objectTemplate, &parent);
    if (copy == nullptr) return nullptr;
    // Set in world space after parenting, so the parent's own position and rotation do not carry
    // over.
    copy->transform().SetPositionAndRotation(worldPosition, Engine::Quaternion::identity());
    if (auto* system = copy->GetComponent<Engine::ParticleSystem>())
        system->shape().meshRenderer = meshSource.GetComponentInChildren<Engine::MeshRenderer>();
    return copy;
}

} // namespace WildWeave
