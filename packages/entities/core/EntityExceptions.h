#pragma once
// The entity framework's own error types; each carries only its message.
#include <string>

#include "engine/base/Exceptions.h"

namespace Verrin::Entities {

// An operation that needs a real entity was given Entity::Null.
class NullEntityException : public Engine::InvalidOperationException {
public:
    explicit NullEntityException(const std::string& message) : Engine::InvalidOperationException(message) {}
};

// A component was read that the entity does not have; one type per component type.
template <class TComponent>
class MissingComponentException : public Engine::InvalidOperationException {
public:
    MissingComponentException()
        : Engine::InvalidOperationException("Couldn't get TComponent because there isn't one on this entity.") {}
    explicit MissingComponentException(const std::string& message) : Engine::InvalidOperationException(message) {}
};

// A component was added that the entity already has; one type per component type.
template <class TComponent>
class ComponentAlreadyAddedException : public Engine::InvalidOperationException {
public:
    ComponentAlreadyAddedException() : Engine::InvalidOperationException("Entity already has a TComponent") {}
    explicit ComponentAlreadyAddedException(const std::string& message) : Engine::InvalidOperationException(message) {}
};

} // namespace Verrin::Entities
