#pragma once
// Shader property ids. Every property name maps to one int for the life of the process, so callers fetch
// an id once and use it in place of the name. Names are taken as they stand (case and blanks count).
#include <string>
#include <string_view>

namespace Engine {

class Shader {
public:
    // The same name always gives the same id; different names give different ids. Thread-safe.
    static int PropertyToID(std::string_view name);
    // The name an id was made from; empty for an id PropertyToID never gave.
    static std::string PropertyName(int id);
};

// A property given by id or by name: material and property-block calls take either.
class ShaderPropertyId {
public:
    ShaderPropertyId(int id) noexcept : _id(id) {}
    ShaderPropertyId(std::string_view name) : _id(Shader::PropertyToID(name)) {}
    ShaderPropertyId(const char* name) : _id(Shader::PropertyToID(name)) {}
    ShaderPropertyId(const std::string& name) : _id(Shader::PropertyToID(name)) {}

    int id() const noexcept { return _id; }

private:
    int _id;
};

} // namespace Engine
