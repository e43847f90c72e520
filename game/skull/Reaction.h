#pragma once
// A reaction of the skull's reaction framework: a plain object held in editor data (a line of the voice
// tutorial, a reaction set), switched on and off by its owner. Switching runs the enable or disable
// step once per change; switching to the state it is in does nothing. Main thread only.
#include <cstdint>

namespace WildWeave {

class Reaction {
public:
    Reaction() = default;
    Reaction(const Reaction&) = default;
    Reaction& operator=(const Reaction&) = default;
    virtual ~Reaction() = default;

    bool IsEnabled() const noexcept { return _isEnabled; }
    // Higher goes first; 0 unless a reaction says otherwise.
    virtual int32_t Importance() const { return 0; }

    void Enable() {
        if (_isEnabled) return;
        _isEnabled = true;
        OnEnabled();
    }
    void Disable() {
        if (!_isEnabled) return;
        _isEnabled = false;
        OnDisabled();
    }

protected:
    virtual void OnEnabled() {}
    virtual void OnDisabled() {}

private:
    bool _isEnabled = false;
};

} // namespace WildWeave
