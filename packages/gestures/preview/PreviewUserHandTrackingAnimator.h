#pragma once
// Poses a hand model from the tracked hand joints of the frames it is shown. While a frame has a
// valid hand-joint record, joint i (0..24, in hand-joint order) places the renderer's bone i under the
// bone parent: at the parent transforming the joint's position (x negated for a left hand, which a
// right-hand model mirrors; rotations are not mirrored), turned by the parent's rotation times the
// joint's, and the scale transform's local scale becomes its starting scale times the record's scale.
// When tracking is lost the bones go back to their bind pose, once, and the hand's animator takes
// over; when it returns the joints drive the bones again and the animator is disabled.
//
// Initialize (the container's initialise step) remembers the bones' local poses and the starting
// scale; UpdateFrame before it throws InvalidOperationException, a missing renderer, bone parent or
// scale transform NullReferenceException. Bones past the first 25, and a
// renderer with fewer (the missing joints are skipped), are left alone; a bone whose transform is gone
// is skipped. Main thread only.
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Handle.h"
#include "engine/di/IInitializable.h"
#include "engine/math/Pose.h"
#include "engine/math/Vector3.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/Transform.h"
#include "packages/gestures/preview/IUserFrameTickable.h"

namespace Verrin::Gestures {

class PreviewUserHandTrackingAnimator : public Engine::SceneComponent,
                                        public Engine::DI::IInitializable,
                                        public IUserFrameTickable {
public:
    // Editor data.
    void SetReferences(Engine::Transform* boneParent, Engine::Transform* scaleTransform, Engine::Animator* handAnimator,
                       Engine::SkinnedMeshRenderer* renderer, bool isLeft);

    void Initialize() override;
    void UpdateFrame(const UserFrame& frame) override;
    // Whether tracked joints drive the bones; switching off restores the bind pose. The animator is
    // enabled exactly while this is off.
    void SetActive(bool isActive);
    bool isActive() const noexcept { return _isActive; }

private:
    Engine::Handle<Engine::Transform> _boneParent;
    Engine::Handle<Engine::Transform> _scaleTransform;
    Engine::Handle<Engine::Animator> _handAnimator;
    Engine::Handle<Engine::SkinnedMeshRenderer> _renderer;
    bool _isLeft = false;
    bool _isActive = false;
    bool _initialized = false;
    std::vector<Engine::Handle<Engine::Transform>> _bones;
    std::vector<Engine::Pose> _originalBonePoses;
    Engine::Vector3 _startScale = Engine::Vector3::one();
    bool _shouldMirrorX = false;
};

} // namespace Verrin::Gestures
