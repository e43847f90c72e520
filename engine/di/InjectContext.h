#pragma once
// One request to the container: what is wanted, under which id, from where, and for whom.
#include <typeindex>
#include <typeinfo>

#include "engine/di/BindingId.h"
#include "engine/di/InjectOptions.h"

namespace Engine::DI {

struct InjectContext {
    std::type_index contract;
    BindingId id;
    InjectSource source = InjectSource::Any;
    bool optional = false;
    // The type being injected into (its dynamic type when polymorphic); null for direct calls.
    // WhenInjectedInto conditions test it.
    const std::type_info* objectType = nullptr;
};

} // namespace Engine::DI
