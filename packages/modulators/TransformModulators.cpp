/*
 * Reads the input once per frame and gives that one result to all listed targets, passing over
 * handles whose object is gone.
 */
#include "packages/modulators/TransformModulators.h"

namespace Verrin::Modulators::Transform_Modulators {

void ActiveGameobjectModulator::Modulate() {
    // Inequality flips the input when _inverted is set: true with _inverted gives false.
    const bool active = ReadBoolean() != _inverted;
    for (const auto& handle : _gameObjects)
        if (Engine::SceneObject* object = handle.Get()) object->SetActive(active);
}

void MirrorVectorModulator::Modulate() {
    const Engine::Vector3 position = ReadPosition(InputKind::Transform | InputKind::Vector);
    for (const auto& handle : _transforms)
        if (Engine::Transform* transform = handle.Get()) transform->SetPosition(position);
}

} // namespace Verrin::Modulators::Transform_Modulators
