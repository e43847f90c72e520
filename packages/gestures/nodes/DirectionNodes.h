#pragma once
// Gesture-graph nodes of fixed directions: forward (0, 0, 1), back, up (0, 1, 0), down, right
// (1, 0, 0) and left. The output (labelled "Direction") is a constant holding the node's direction;
// with the optional Rotation connected it is that direction turned by the rotation on every
// evaluation instead (cached per frame timestamp), so a rotation of a pose gives that pose's axis.
#include "engine/graphs/Port.h"
#include "engine/math/Quaternion.h"
#include "packages/common/transforms/Direction.h"
#include "packages/gestures/IVariable.h"
#include "packages/gestures/nodes/MathNode.h"

namespace Verrin::Gestures {

class DirectionVariableNode : public MathNode {
public:
    VariablePtr<Engine::Quaternion> Rotation;
    VariablePtr<Common::Direction> DirectionOutput;
    static void DeclarePorts(Engine::Graphs::PortTable& ports);

    // The fixed direction of the node's class.
    virtual Common::Direction Direction() const = 0;

protected:
    DirectionVariableNode() = default;
    void Process() override;
};

class ForwardDirectionVariableNode final : public DirectionVariableNode {
public:
    static constexpr const char* MenuPath = "Direction/Forward";
    static constexpr const char* Title = "Forward";
    Common::Direction Direction() const override { return Common::Direction::forward(); }
};

class BackDirectionVariableNode final : public DirectionVariableNode {
public:
    static constexpr const char* MenuPath = "Direction/Back";
    static constexpr const char* Title = "Back";
    Common::Direction Direction() const override { return Common::Direction::backward(); }
};

class UpDirectionVariableNode final : public DirectionVariableNode {
public:
    static constexpr const char* MenuPath = "Direction/Up";
    static constexpr const char* Title = "Up";
    Common::Direction Direction() const override { return Common::Direction::up(); }
};

class DownDirectionVariableNode final : public DirectionVariableNode {
public:
    static constexpr const char* MenuPath = "Direction/Down";
    static constexpr const char* Title = "Down";
    Common::Direction Direction() const override { return Common::Direction::down(); }
};

class RightDirectionVariableNode final : public DirectionVariableNode {
public:
    static constexpr const char* MenuPath = "Direction/Right";
    static constexpr const char* Title = "Right";
    Common::Direction Direction() const override { return Common::Direction::right(); }
};

class LeftDirectionVariableNode final : public DirectionVariableNode {
public:
    static constexpr const char* MenuPath = "Direction/Left";
    static constexpr const char* Title = "Left";
    Common::Direction Direction() const override { return Common::Direction::left(); }
};

} // namespace Verrin::Gestures
