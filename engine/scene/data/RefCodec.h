#pragma once
// The codec of Engine::Ref<T> fields: a component reference as FieldCodec.h writes one ("<object id>",
// {"object", "path"?, "component"?}), to a component that is a T or implements it (an interface T must be
// registered in the TypeRegistry and named by the component's table with Implements<T>()), or null.
// References to objects that are not components (services the container owns) are injected, not read.
#include <type_traits>

#include "engine/core/Ref.h"
#include "engine/scene/data/FieldCodec.h"

namespace Engine {

template <class T>
struct CodecOf<Ref<T>> {
    static ValueCodec<Ref<T>> Make() {
        using Plain = std::remove_const_t<T>;
        return ValueCodec<Ref<T>>{[](const nlohmann::json& json, DecodeContext& ctx) -> Planned<Ref<T>> {
            if (json.is_null()) return Codecs::Constant(Ref<T>());
            std::optional<ComponentLink> link =
                ctx.ResolveComponent(json, TypeId::Of<Plain>(), &Detail::MatchesComponent<Plain>);
            if (!link) return {};
            return [link = std::move(*link)](const BuildContext& build) {
                return Ref<T>(dynamic_cast<Plain*>(build.Resolve(link)));
            };
        }};
    }
};

} // namespace Engine
