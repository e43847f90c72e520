#pragma once
// How a wired field of a given type gets its value. Component fields (Engine::Handle<T> for component
// classes, Engine::Ref<T> for the interfaces components implement) use DefaultGetComponentResolver. A package whose field type
// is found another way specialises this template beside that type, once:
//
//     template <>
//     struct Verrin::Common::ResolverGetComponentAttribute<Verrin::Entities::Entity> {
//         static Verrin::Entities::Entity Resolve(const Engine::Component& c, GetComponentType type) {
//             return EntityProxy::GetEntityComponent(c, type);
//         }
//     };
//
// A wired field of a type with no resolver does not compile.
#include <type_traits>

#include "engine/core/Handle.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "packages/common/wiring/DefaultGetComponentResolver.h"
#include "packages/common/wiring/GetComponentType.h"

namespace Verrin::Common {

template <class TField>
struct ResolverGetComponentAttribute {
    static_assert(!std::is_same_v<TField, TField>,
                  "No resolver for this wired field type: hold components as Engine::Handle<T> or "
                  "Engine::Ref<T>, or include the header that specialises ResolverGetComponentAttribute for it.");
};

template <class T>
struct ResolverGetComponentAttribute<Engine::Handle<T>> {
    static Engine::Handle<T> Resolve(const Engine::Component& instance, GetComponentType type) {
        return Engine::Handle<T>(DefaultGetComponentResolver::GetComponent<T>(instance, type));
    }
};

template <class T>
struct ResolverGetComponentAttribute<Engine::Ref<T>> {
    static Engine::Ref<T> Resolve(const Engine::Component& instance, GetComponentType type) {
        return Engine::Ref<T>(DefaultGetComponentResolver::GetComponent<T>(instance, type));
    }
};

} // namespace Verrin::Common
