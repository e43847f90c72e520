#pragma once
// A hovering agent's flying body.
#include "engine/scene/SceneObject.h"

namespace Verrin::WildWeave::Agents {

class IHover {
public:
    virtual ~IHover() = default;
    virtual Engine::SceneObject* _GameObject() const = 0;
};

} // namespace Verrin::WildWeave::Agents
