#pragma once
// A component that can be switched on and off. It receives callbacks only while it is enabled and its
// scene object is active in the hierarchy.
#include "engine/scene/Component.h"

namespace Engine {

class Behaviour : public Component {
public:
    using Component::enabled;
    // Setting the current value does nothing; otherwise the enable or disable hooks run at once when the
    // scene object is active in the hierarchy.
    void SetEnabled(bool enabled);

    // True while the component receives callbacks (from the start of OnEnable to the start of OnDisable).
    bool isActiveAndEnabled() const noexcept { return callbacksEnabled(); }

protected:
    Behaviour() = default;
    Behaviour(const Behaviour&) = default;
};

} // namespace Engine
