#pragma once
// Something the skull may do by itself when it is bored. Behaviours offer and withdraw themselves on
// BonewickIdleBehaviorManager; the manager calls TriggerIdleBehavior on the one it chooses. Main thread
// only.
namespace WildWeave {

class IIdleBehavior {
public:
    virtual ~IIdleBehavior() = default;
    virtual void TriggerIdleBehavior() = 0;
};

} // namespace WildWeave
