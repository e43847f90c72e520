#pragma once
// The glowing particles that show an effect on an entity: a copy of the handler's particle template,
// made through the scene's container (so it is injected), placed at a world position with no rotation
// under a parent, its root's particle system emitting from the first mesh renderer found under the
// affected object. Main thread only.
#include <memory>

#include "engine/di/DiContainer.h"
#include "engine/math/Vector3.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "packages/common/assets/Prefab.h"

namespace WildWeave {

struct MagicEffectParticles {
    MagicEffectParticles() = delete;

    // The copy, or null without a template or a container (logged with the handler as context).
    static Engine::SceneObject* Spawn(const std::weak_ptr<Engine::DI::DiContainer>& container,
                                      const Verrin::Common::Prefab& particles, Engine::Vector3 worldPosition,
                                      Engine::Transform& parent, const Engine::SceneObject& meshSource,
                                      const Engine::Object* context);
};

} // namespace WildWeave
