#include "packages/gestures/parameters/PlaySpaceConversions.h"

#include <utility>

#include "engine/math/Quaternion.h"
#include "packages/gestures/Variable.h"
#include "packages/gestures/detail/RuleInput.h"

namespace Verrin::Gestures::Detail {

using Common::Direction;
using Common::Position;
using Engine::Quaternion;
using Engine::Vector3;

namespace {

float InverseScale(float scale) { return scale == 0.0f ? 0.0f : 1.0f / scale; }

} // namespace

VariablePtr<Direction> ToWorld(VariablePtr<Direction> local) {
    return Variable::Create([local = std::move(local)](const UserFrame& frame) {
        return frame.PlaySpace.Rotation * Input(local).GetValue(frame);
    });
}

VariablePtr<Direction> ToLocal(VariablePtr<Direction> world) {
    return Variable::Create([world = std::move(world)](const UserFrame& frame) {
        return Quaternion::Inverse(frame.PlaySpace.Rotation) * Input(world).GetValue(frame);
    });
}

VariablePtr<Position> ToWorld(VariablePtr<Position> local) {
    return Variable::Create([local = std::move(local)](const UserFrame& frame) {
        return Position(frame.PlaySpace.TransformPoint(Input(local).GetValue(frame)));
    });
}

VariablePtr<Position> ToLocal(VariablePtr<Position> world) {
    return Variable::Create([world = std::move(world)](const UserFrame& frame) {
        const auto& playSpace = frame.PlaySpace;
        const Vector3 offset = Vector3(Input(world).GetValue(frame)) - Vector3(playSpace.Position);
        return Position((Quaternion::Inverse(playSpace.Rotation) * offset) * InverseScale(playSpace.Scale));
    });
}

VariablePtr<Vector3> ToWorld(VariablePtr<Vector3> local) {
    return Variable::Create([local = std::move(local)](const UserFrame& frame) {
        return (frame.PlaySpace.Rotation * Input(local).GetValue(frame)) * frame.PlaySpace.Scale;
    });
}

VariablePtr<Vector3> ToLocal(VariablePtr<Vector3> world) {
    return Variable::Create([world = std::move(world)](const UserFrame& frame) {
        return (Quaternion::Inverse(frame.PlaySpace.Rotation) * Input(world).GetValue(frame)) *
               InverseScale(frame.PlaySpace.Scale);
    });
}

} // namespace Verrin::Gestures::Detail
