#pragma once
// A way of welcoming a returning player, offered to BonewickWelcomeManager. Implementers are engine
// objects (scene components), so the manager can tell a destroyed one from a live one.
namespace WildWeave {

class IWelcomeBehavior {
public:
    virtual ~IWelcomeBehavior() = default;
    // Called at most once per game process, on the behaviour of highest priority.
    virtual void TriggerWelcomeBehavior() = 0;

protected:
    IWelcomeBehavior() = default;
    IWelcomeBehavior(const IWelcomeBehavior&) = default;
    IWelcomeBehavior& operator=(const IWelcomeBehavior&) = default;
};

} // namespace WildWeave
