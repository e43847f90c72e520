#pragma once
// Focus changes for code that is not a scene component (services of the container). Raised by
// Application::SetFocus after the scene components heard it, guarded: a failing listener is logged and
// the others still run.
#include "engine/core/CallbackList.h"

namespace Engine {

class ApplicationFocus {
public:
    static CallbackList<void(bool)>& focusChanged();
};

} // namespace Engine
