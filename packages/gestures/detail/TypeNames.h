#pragma once
// The simple name of a C++ type, for messages and parameter type names: the compiler's spelling without
// its namespaces ("Verrin::Common::Position" gives "Position", "float" stays "float").
#include <string>
#include <string_view>

#include "engine/base/TypeId.h"

namespace Verrin::Gestures::Detail {

inline std::string SimpleTypeName(Engine::TypeId type) {
    const std::string_view name = type.CompilerName();
    // The last "::" outside template brackets ends the qualification.
    std::size_t start = 0;
    int depth = 0;
    for (std::size_t i = 0; i + 1 < name.size(); ++i) {
        if (name[i] == '<') ++depth;
        if (name[i] == '>') --depth;
        if (depth == 0 && name[i] == ':' && name[i + 1] == ':') start = i + 2;
    }
    return std::string(name.substr(start));
}

template <class T>
std::string SimpleTypeName() {
    return SimpleTypeName(Engine::TypeId::Of<T>());
}

} // namespace Verrin::Gestures::Detail
