#pragma once
// TypeReference<T> in scene and template files: the stored name of a type registered with
// Engine::TypeRegistry ("Verrin.WildWeave.LoadTowerSceneEvent", its full name alone when that is
// unique, or a former name), or null for the null type. A name that names no registered type, or a
// type not assignable to T when T is registered, is an error of the field, so the file is refused.
#include <optional>
#include <string>

#include "engine/core/TypeRegistry.h"
#include "engine/scene/data/FieldCodec.h"
#include "packages/common/types/TypeReference.h"

namespace Verrin::Common::Detail {
// The registered type that `json` names; reports and returns nothing otherwise.
inline std::optional<Engine::TypeId> ReadTypeName(const nlohmann::json& json, Engine::DecodeContext& ctx,
                                                  Engine::TypeId expected) {
    if (!json.is_string()) {
        ctx.Error("expected the stored name of a type");
        return std::nullopt;
    }
    const auto& name = json.get_ref<const std::string&>();
    const Engine::TypeInfo* info = Engine::TypeRegistry::Find(name);
    if (info == nullptr) {
        ctx.Error("no type is registered as '" + name + "'");
        return std::nullopt;
    }
    if (Engine::TypeRegistry::IsRegistered(expected) && !Engine::TypeRegistry::IsAssignableTo(info->id(), expected)) {
        ctx.Error("'" + name + "' is not a " + Engine::TypeRegistry::Get(expected)->fullName());
        return std::nullopt;
    }
    return info->id();
}
} // namespace Verrin::Common::Detail

template <class T>
struct Engine::CodecOf<Verrin::Common::TypeReference<T>> {
    static ValueCodec<Verrin::Common::TypeReference<T>> Make() {
        return Codecs::FromReader<Verrin::Common::TypeReference<T>>(
            [](const nlohmann::json& json, DecodeContext& ctx) -> std::optional<Verrin::Common::TypeReference<T>> {
                if (json.is_null()) return Verrin::Common::TypeReference<T>();
                std::optional<TypeId> type = Verrin::Common::Detail::ReadTypeName(json, ctx, TypeId::Of<T>());
                if (!type) return std::nullopt;
                return Verrin::Common::TypeReference<T>(*type);
            });
    }
};

namespace Verrin::Common {
// A plain Engine::TypeId field written as a type's stored name (null for the null type); `expected`,
// when registered, is the type the named one must be assignable to.
inline Engine::ValueCodec<Engine::TypeId> TypeNameCodec(Engine::TypeId expected = {}) {
    return Engine::Codecs::FromReader<Engine::TypeId>(
        [expected](const nlohmann::json& json, Engine::DecodeContext& ctx) -> std::optional<Engine::TypeId> {
            if (json.is_null()) return Engine::TypeId();
            return Detail::ReadTypeName(json, ctx, expected);
        });
}
} // namespace Verrin::Common
