#pragma once
// How one inject member asks for its value.
#include "engine/di/BindingId.h"

namespace Engine::DI {

// Which containers a request searches.
enum class InjectSource {
    Any,       // this container, then its parents up to the root
    Local,     // this container only
    Parent,    // the direct parent only
    AnyParent, // the parent and its ancestors, not this container
};

struct InjectOptions {
    BindingId id = {};
    bool optional = false;
    InjectSource source = InjectSource::Any;
};

} // namespace Engine::DI
