#pragma once
// Holds a bone still against animation: before its first frame it remembers the bone's rotation and
// position (in its parent's space with `_isLocal`, else in world space) and after each frame's updates,
// the animation's included, writes back the rotation with `_DisableRotation` and the position with
// `_DisablePosition`, in the same space. Without a bone it does nothing. Main thread only.
#include "engine/core/Handle.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/Transform.h"

namespace WildWeave {

class DisableBone final : public Engine::SceneComponent {
public:
    DisableBone();

    // Editor data.
    Engine::Handle<Engine::Transform> _REF_Bone;
    bool _DisableRotation = false;
    bool _DisablePosition = false;
    bool _isLocal = false;

protected:
    void Start() override;
    void LateUpdate() override;

private:
    bool _started = false;
    Engine::Quaternion _initRotation = Engine::Quaternion::identity();
    Engine::Vector3 _initPosition;
};

} // namespace WildWeave
