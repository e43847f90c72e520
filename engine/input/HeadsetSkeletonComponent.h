#pragma once
// One of the headset runtime's skeletons (a hand or the body) as bone objects. Every frame until the
// runtime has the skeleton (HeadsetRuntime::SetSkeleton) it tries again; then a "Bones" child holds an
// object per bone ("Bone <id>") under its parent bone, at the bind pose converted to the engine's
// convention the way hand bones are (position (-x, y, z), rotation (x, -y, -z, w)). A bone whose parent
// index does not name an earlier bone hangs from "Bones". The bones keep the bind pose.
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/input/HeadsetRuntime.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/Transform.h"

namespace Engine {

class HeadsetSkeletonComponent : public SceneComponent {
public:
    SkeletonType skeletonType() const noexcept { return _skeletonType; }
    // Editor data; takes effect at the next initialisation.
    void SetSkeletonType(SkeletonType type) noexcept { _skeletonType = type; }

    bool IsInitialized() const noexcept { return _initialized; }
    std::size_t boneCount() const noexcept { return _bones.size(); }
    // The object of the bone with this id; null before initialisation or for an id the skeleton lacks.
    Transform* BoneTransform(int32_t boneId) const;

    // Builds the bones when the runtime has the skeleton; true once built.
    bool TryInitialize();
    void Update() override {
        if (!_initialized) TryInitialize();
    }

private:
    SkeletonType _skeletonType = SkeletonType::HandLeft;
    bool _initialized = false;
    std::vector<std::pair<int32_t, Handle<Transform>>> _bones;
};

} // namespace Engine
