#pragma once
// Attaches this object to one bone of the headset's tracked hand skeleton once the skeleton is ready:
// it becomes the bone's child with its local pose and scale as they were, and this component turns
// itself off, so it happens once. The skeleton is the first one on this object or its parents. With no
// skeleton, or a bone id the ready skeleton lacks, it logs an error and turns itself off.
#include <cstdint>

#include "engine/core/Handle.h"
#include "engine/input/HeadsetSkeletonComponent.h"
#include "engine/scene/SceneComponent.h"

namespace Snippets {

class SetOVRParentBone : public Engine::SceneComponent {
public:
    // Editor data: a bone id of the runtime's hand skeleton.
    void SetParentBone(int32_t boneId) noexcept { _parentBone = boneId; }
    int32_t ParentBone() const noexcept { return _parentBone; }
    Engine::HeadsetSkeletonComponent* Skeleton() const { return _skeleton.Get(); }

    void Awake() override;
    void Update() override;

private:
    int32_t _parentBone = 0;
    Engine::Handle<Engine::HeadsetSkeletonComponent> _skeleton;
};

} // namespace Snippets
