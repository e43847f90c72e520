#pragma once
// Errors of the injection container. All are programming errors, so they derive from
// InvalidOperationException and carry the type and id involved in their message.
#include "engine/base/Exceptions.h"

namespace Engine::DI {

class DiException : public InvalidOperationException {
public:
    explicit DiException(const std::string& message) : InvalidOperationException(message) {}
};

// A required binding is missing.
class MissingBindingException : public DiException {
public:
    explicit MissingBindingException(const std::string& message) : DiException(message) {}
};

// A binding needs itself, directly or through others, while it is being made.
class CircularDependencyException : public DiException {
public:
    explicit CircularDependencyException(const std::string& message) : DiException(message) {}
};

// A validating container found bindings it cannot make; the message lists each with its cause.
class ValidationException : public DiException {
public:
    explicit ValidationException(const std::string& message) : DiException(message) {}
};

} // namespace Engine::DI
