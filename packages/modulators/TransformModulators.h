#pragma once
// Modulators that drive scene objects: their active state from a bool, their world position from a
// vector or a transform. Neither maps through a threshold.
#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "packages/modulators/Modulator.h"

namespace Verrin::Modulators::Transform_Modulators {

// Each frame every one of the objects is active exactly when the boolean input differs from _inverted
// (an input of another type reads as false).
class ActiveGameobjectModulator final : public Modulator {
public:
    const std::vector<Engine::Handle<Engine::SceneObject>>& GameObjects() const noexcept { return _gameObjects; }
    void SetGameObjects(std::vector<Engine::Handle<Engine::SceneObject>> objects) { _gameObjects = std::move(objects); }
    bool Inverted() const noexcept { return _inverted; }
    void SetInverted(bool inverted) noexcept { _inverted = inverted; }
    void OnAfterClone(const Engine::ComponentRemap& remap) override {
        for (auto& object : _gameObjects) Remap(object, remap);
    }

protected:
    void Modulate() override;

private:
    std::vector<Engine::Handle<Engine::SceneObject>> _gameObjects;
    bool _inverted = false;
};

// Each frame every one of the transforms is moved to the input's world position: a transform
// reference's position, or a vector as it stands (anything else: the origin).
class MirrorVectorModulator final : public Modulator {
public:
    const std::vector<Engine::Handle<Engine::Transform>>& Transforms() const noexcept { return _transforms; }
    void SetTransforms(std::vector<Engine::Handle<Engine::Transform>> transforms) { _transforms = std::move(transforms); }
    void OnAfterClone(const Engine::ComponentRemap& remap) override {
        for (auto& transform : _transforms) Remap(transform, remap);
    }

protected:
    void Modulate() override;

private:
    std::vector<Engine::Handle<Engine::Transform>> _transforms;
};

} // namespace Verrin::Modulators::Transform_Modulators
