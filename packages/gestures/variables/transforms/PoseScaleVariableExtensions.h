#pragma once
// Parts of a PoseScale variable.
#include <memory>

#include "engine/math/Quaternion.h"
#include "packages/common/transforms/PoseScale.h"
#include "packages/gestures/variables/DynamicVariableRef.h"
#include "packages/gestures/variables/VariableArgument.h"

namespace Verrin::Gestures {

struct PoseScaleVariableExtensions {
    // A reference into the PoseScale's own rotation; nothing is computed or cached.
    static std::shared_ptr<DynamicVariableRef<Engine::Quaternion>> Rotation(
        VariableArgument<Common::PoseScale> poseScale);
};

} // namespace Verrin::Gestures
