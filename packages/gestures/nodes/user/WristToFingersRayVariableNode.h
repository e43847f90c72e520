#pragma once
// "User/Wrist To Fingers Ray": from the hand's position towards its middle finger's distal joint in user
// space (the direction not normalised). Without a valid hand-joint record, the all-zero ray. Cached per
// frame.
#include "engine/graphs/Port.h"
#include "packages/common/transforms/RayData.h"
#include "packages/common/types/Hand.h"
#include "packages/gestures/IVariable.h"
#include "packages/gestures/nodes/UserDataNode.h"

namespace Verrin::Gestures {

class WristToFingersRayVariableNode final : public UserDataNode {
public:
    static constexpr const char* MenuPath = "User/Wrist To Fingers Ray";
    static constexpr const char* Title = "Wrist To Fingers Ray";


    VariablePtr<Common::Hand> Hand;
    VariablePtr<Common::RayData> Ray;

    static void DeclarePorts(Engine::Graphs::PortTable& ports) {
        ports.Input("Hand", &WristToFingersRayVariableNode::Hand)
            .Output("Ray", &WristToFingersRayVariableNode::Ray);
    }

protected:
    void Process() override;
};

} // namespace Verrin::Gestures
