#pragma once
// A reaction of the skull's reaction framework: a plain object held in scene data (the Reactor's list,
// a line of the voice tutorial), injected by whoever holds it, switched on and off by its owner. Created off. Setting IsEnabled to a
// new value stores it and then runs OnEnable (true) or OnDisable (false); setting the current value
// does nothing. Main thread only.
#include <cstdint>

namespace Engine::DI {
class Injector;
}

namespace WildWeave {

class Reaction {
public:
    Reaction() = default;
    Reaction(const Reaction&) = default;
    Reaction& operator=(const Reaction&) = default;
    virtual ~Reaction() = default;

    // Higher goes first; 0 unless a reaction says otherwise. Must stay the same while enabled.
    virtual int32_t Importance() const { return 0; }

    bool IsEnabled() const noexcept { return _isEnabled; }
    void SetIsEnabled(bool value) {
        if (value == _isEnabled) return;
        _isEnabled = value;
        if (value)
            OnEnable();
        else
            OnDisable();
    }
    void Enable() { SetIsEnabled(true); }
    void Disable() { SetIsEnabled(false); }

    // Filled by the Reactor's container (the character's entity, the scene's services); nothing by default.
    virtual void InjectMembers(Engine::DI::Injector& in) { (void)in; }

protected:
    virtual void OnEnable() = 0;
    virtual void OnDisable() = 0;

private:
    bool _isEnabled = false;
};

} // namespace WildWeave
