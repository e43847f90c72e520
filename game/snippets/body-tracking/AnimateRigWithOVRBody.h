#pragma once
// Poses a humanoid rig from the headset's body tracking. At creation every descendant named after one
// of the runtime's 70 body joints is mapped to that joint; each frame, while the runtime has a body
// state, the mapped bones take their joint's orientation (the chest also its position), in the rig
// root's own frame: the root is detached and put at the world origin for the step, then re-attached
// to its parent at the parent's origin with its own scale and sibling index. Without a body state the bones keep their
// poses; joints the state does not report leave their bones alone.
#include <array>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/input/HeadsetBody.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/Transform.h"

namespace Snippets {

class AnimateRigWithOVRBody : public Engine::SceneComponent {
public:
    static constexpr int32_t ChestId = 5;
    static constexpr int32_t FirstCorrectedHandId = 45; // the right wrist and the right hand's fingers

    static const std::array<std::string_view, 70> _bodyNames;
    static const Engine::Quaternion _correctiveChestRotation;
    static const Engine::Quaternion _correctiveHandRotation;

    // Editor data.
    void SetBody(Engine::HeadsetBody* body) { _body = body; }
    Engine::HeadsetBody* Body() const { return _body.Get(); }

    // The mapped bones, in the order they were found.
    const std::vector<std::pair<Engine::Handle<Engine::Transform>, int32_t>>& Bones() const noexcept { return _bones; }

    void Awake() override;
    void Update() override;

private:
    void MapDescendants(Engine::Transform& parent);

    Engine::Handle<Engine::HeadsetBody> _body;
    std::vector<std::pair<Engine::Handle<Engine::Transform>, int32_t>> _bones;
};

} // namespace Snippets
