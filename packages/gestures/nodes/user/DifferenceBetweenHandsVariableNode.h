#pragma once
// "User/Hand Difference": how much Value changes when the two hands trade places: |Value on the frame
// - Value on a copy of it whose left and right hand poses are exchanged|, the frame judged first.
// Only the two hand poses are mirrored: the copy keeps the frame's history and index, so Value reads
// the frame's own extra records; its timestamp is -1, so that the per-frame caches of Value's
// variables do not answer the copy with the real frame's values, and a Value that looks back in time
// finds its earlier frames from that timestamp (an answer of no use). Cached per frame.
//
// A value that reads only the left hand's height gives the difference of the hands' heights; one
// that reads both hands alike gives 0.
#include "engine/graphs/Port.h"
#include "packages/gestures/IVariable.h"
#include "packages/gestures/nodes/UserDataNode.h"

namespace Verrin::Gestures {

class DifferenceBetweenHandsVariableNode final : public UserDataNode {
public:
    static constexpr const char* MenuPath = "User/Hand Difference";
    static constexpr const char* Title = "Hand Difference";

    VariablePtr<float> Value;
    VariablePtr<float> Difference;

    static void DeclarePorts(Engine::Graphs::PortTable& ports) {
        ports.Input("Value", &DifferenceBetweenHandsVariableNode::Value)
            .Output("Difference", &DifferenceBetweenHandsVariableNode::Difference);
    }

protected:
    void Process() override;
};

} // namespace Verrin::Gestures
