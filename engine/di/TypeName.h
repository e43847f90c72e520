#pragma once
// Readable type names for the container's messages.
#include <string>
#include <typeindex>
#include <typeinfo>

namespace Engine::DI {

// The demangled name of a type ("Verrin::Common::Hand"), or the raw name when it cannot be demangled.
std::string TypeName(const std::type_info& type);
std::string TypeName(std::type_index type);

template <class T>
std::string TypeName() {
    return TypeName(typeid(T));
}

} // namespace Engine::DI
