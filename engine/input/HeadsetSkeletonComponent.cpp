/*
 * Builds a scene object hierarchy from a runtime skeleton once, then answers lookups by bone id
 * from the list filled during that build. An attempt made before the skeleton can be fetched
 * returns without creating an object, so retrying leaves nothing behind.
 */
#include "engine/input/HeadsetSkeletonComponent.h"

#include <string>

#include "engine/scene/SceneObject.h"

namespace Engine {

// Linear search in skeleton order; if two bones share an id, the earlier one is found.
Transform* HeadsetSkeletonComponent::BoneTransform(int32_t boneId) const {
    for (const auto& [id, bone] : _bones)
        if (id == boneId) return bone.Get();
    return nullptr;
}

bool HeadsetSkeletonComponent::TryInitialize() {
    if (_initialized) return true;
    HeadsetSkeleton skeleton;
    if (_skeletonType == SkeletonType::None || !HeadsetRuntime::GetSkeleton(_skeletonType, skeleton)) return false;
    Transform& root = SceneObject::Create("Bones", &transform())->transform();
    std::vector<Transform*> made;
    made.reserve(skeleton.bones.size());
    for (std::size_t i = 0; i < skeleton.bones.size(); ++i) {
        const SkeletonBone& bone = skeleton.bones[i];
        const int parent = bone.parentBoneIndex;
        // made holds entries only for indices below i, so -1, the bone itself or a later bone must
        // fall back to root.
        Transform* under =
            parent >= 0 && static_cast<std::size_t>(parent) < i ? made[static_cast<std::size_t>(parent)] : &root;
        Transform& t = SceneObject::Create("Bone " + std::to_string(bone.id), under)->transform();
        const Vector3 p = bone.pose.position;
        const Quaternion q = bone.pose.rotation;
        // Mirrors across the x = 0 plane; the position and rotation signs belong together and must
        // change together.
        t.SetLocalPositionAndRotation(Vector3(-p.x, p.y, p.z), Quaternion(q.x, -q.y, -q.z, q.w));
        made.push_back(&t);
        _bones.emplace_back(bone.id, &t);
    }
    _initialized = true;
    return true;
}

} // namespace Engine
