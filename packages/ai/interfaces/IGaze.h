#pragma once
// Where an agent looks. A gaze target is held until reset or replaced; a glance looks at its target
// for a number of seconds without replacing the gaze target.
#include "engine/math/Vector3.h"
#include "engine/scene/Transform.h"

namespace Verrin::AI::Interfaces {

class IGaze {
public:
    virtual ~IGaze() = default;
    virtual void SetGazeTarget(Engine::Transform* gazeTarget) = 0;
    virtual void SetGazeTarget(Engine::Vector3 position) = 0;
    virtual void ResetGazeTarget() = 0;
    virtual void SetGlanceTarget(Engine::Transform* target, float glanceDuration) = 0;
    virtual void SetGlanceTarget(Engine::Vector3 target, float glanceDuration) = 0;
    virtual bool IsEnabled() const = 0;
};

} // namespace Verrin::AI::Interfaces
