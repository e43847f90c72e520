/*
 * Decoding runs in two stages. The first checks the JSON and runs the inner value codec at once,
 * reporting problems through the context; the second is a returned closure that makes the property
 * once a build context exists. An empty result means that decoding failed.
 */
#pragma once
// OverrideProperty<T> in scene and template files: {"_shouldOverride": bool, "_value": <the value>}; a
// member left out keeps the property's own (not overriding, a default value). Other members are refused.
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/scene/data/FieldCodec.h"
#include "packages/modifiable/OverrideProperty.h"

namespace Verrin::Common {

template <class T>
Engine::ValueCodec<OverrideProperty<T>> OverridePropertyCodec(Engine::ValueCodec<T> value = Engine::DefaultCodec<T>()) {
    return Engine::ValueCodec<OverrideProperty<T>>{
        [value = std::move(value)](const nlohmann::json& json, Engine::DecodeContext& ctx) -> Engine::Planned<OverrideProperty<T>> {
            if (!json.is_object()) {
                ctx.Error("expected {\"_shouldOverride\": true or false, \"_value\": ...}");
                return {};
            }
            for (auto it = json.begin(); it != json.end(); ++it)
                if (it.key() != "_shouldOverride" && it.key() != "_value") {
                    ctx.Error("'" + it.key() + "' is not a member of an override");
                    return {};
                }
            const auto flag = json.find("_shouldOverride");
            // Without this check a number such as 1 would reach get<bool>() below, which throws
            // instead of reporting through the context.
            if (flag != json.end() && !flag->is_boolean()) {
                ctx.Error("expected true or false for _shouldOverride");
                return {};
            }
            const bool shouldOverride = flag != json.end() && flag->get<bool>();
            Engine::Planned<T> planned;
            if (const auto stored = json.find("_value"); stored != json.end()) {
                planned = value.decode(*stored, ctx);
                if (!planned) return {};
            }
            // A failed value decode has already returned, so an empty plan here means "_value" was
            // absent: {"_shouldOverride": true} alone gives T{} with the flag on.
            return [shouldOverride, planned = std::move(planned)](const Engine::BuildContext& build) {
                return OverrideProperty<T>(planned ? planned(build) : T{}, shouldOverride);
            };
        }};
}

} // namespace Verrin::Common
