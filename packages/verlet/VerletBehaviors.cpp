/*
 * Gives a simulation its starting shape and, for a bone chain, carries the simulated positions
 * back onto the bones. Initialize fills the particle list and notes the bone directions;
 * OnNewPositions relies on those notes after each step. Bone i and particle i share an index
 * throughout.
 */
#include "packages/verlet/VerletBehaviors.h"

#include <algorithm>
#include <cstddef>

#include "engine/math/Quaternion.h"

namespace Verrin::Verlet {

using Engine::Quaternion;
using Engine::Vector3;

namespace {
// Below this length a direction is taken as zero, which also keeps the division away from zero.
constexpr float kMinBoneLength = 1e-5f;

Vector3 DirectionOrZero(Vector3 from, Vector3 to) {
    const Vector3 delta = to - from;
    const float length = delta.magnitude();
    return length < kMinBoneLength ? Vector3::zero() : delta / length;
}
} // namespace

void SimpleRopeBehavior::Initialize(const Engine::Pose& rootPose, std::vector<Vector3>& particlePositions) {
    particlePositions.clear();
    for (int32_t i = 0; i < _particleCount; ++i)
        particlePositions.push_back(rootPose.position + Vector3::down() * (static_cast<float>(i) * _initialDistance));
}

void ArmatureVerletBehavior::Initialize(const Engine::Pose&, std::vector<Vector3>& particlePositions) {
    particlePositions.clear();
    // The size is unsigned, so subtracting 1 from an empty list would wrap round. Four bones give
    // three directions.
    _boneDirections.assign(_bones.size() > 0 ? _bones.size() - 1 : 0, Vector3::zero());
    for (std::size_t i = 0; i < _bones.size(); ++i) {
        Engine::Transform* bone = _bones[i].Get();
        // A destroyed bone still gets a particle, so the later indices stay matched.
        particlePositions.push_back(bone != nullptr ? bone->position() : Vector3::zero());
    }
    for (std::size_t i = 0; i + 1 < _bones.size(); ++i) {
        Engine::Transform* bone = _bones[i].Get();
        if (bone == nullptr) continue;
        const Vector3 world = DirectionOrZero(particlePositions[i], particlePositions[i + 1]);
        _boneDirections[i] = Quaternion::Inverse(bone->rotation()) * world;
    }
}

void ArmatureVerletBehavior::OnNewPositions(const ParticlesArray& positions) {
    if (_bones.empty()) return;
    Engine::Transform* first = _bones[0].Get();
    Engine::Transform* parent = first != nullptr ? first->parent() : nullptr;
    const Quaternion parentRotation = parent != nullptr ? parent->rotation() : Quaternion::identity();
    const std::size_t count = std::min(_bones.size(), static_cast<std::size_t>(positions.Count()));
    // Goes from first to last: where a bone is the child of the one before, moving the parent
    // carries it along, and its own world position is written afterwards.
    for (std::size_t i = 0; i < count; ++i) {
        Engine::Transform* bone = _bones[i].Get();
        if (bone == nullptr) continue;
        const auto at = static_cast<int32_t>(i);
        bone->SetPosition(positions[at]);
        // The last bone has no next particle to point at, so it is only moved.
        if (i + 1 >= count || i >= _boneDirections.size()) continue;
        const Vector3 direction =
            Quaternion::Inverse(parentRotation) * DirectionOrZero(positions[at], positions[at + 1]);
        // The inner rotation takes the noted direction to the wanted one in the parent's space;
        // the parent's rotation then brings it to world space.
        bone->SetRotation(parentRotation * Quaternion::FromToRotation(_boneDirections[i], direction));
    }
}

} // namespace Verrin::Verlet
