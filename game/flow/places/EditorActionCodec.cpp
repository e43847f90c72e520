/*
 * Decodes one editor call in two stages. Decoding checks the JSON members, in whatever order they
 * come, and yields a plan holding a component link and a flag; running that plan during the build
 * resolves the link and makes the action. Failures while decoding are reported to the context and
 * return an empty plan, whereas a failure during the build throws.
 */
#include "game/flow/places/EditorActionCodec.h"

#include <optional>
#include <string>

#include "engine/base/Exceptions.h"
#include "engine/core/Handle.h"
#include "engine/scene/Behaviour.h"

namespace Verrin::WildWeave {

namespace {

bool IsBehaviour(const Engine::Component& component) {
    return dynamic_cast<const Engine::Behaviour*>(&component) != nullptr;
}

} // namespace

Engine::ValueCodec<Engine::Action> EditorActionCodec() {
    return Engine::ValueCodec<Engine::Action>{
        [](const nlohmann::json& json, Engine::DecodeContext& ctx) -> Engine::Planned<Engine::Action> {
            if (!json.is_object()) {
                ctx.Error("expected {\"target\": <component>, \"method\": \"SetEnabled\", \"argument\": true or false}");
                return {};
            }
            // Optionals tell a missing member from a given one: an argument of false is still
            // present, so the check after the loop accepts it.
            std::optional<Engine::ComponentLink> target;
            std::optional<bool> argument;
            for (const auto& [key, value] : json.items()) {
                Engine::DecodeContext::MemberScope scope(ctx, key);
                if (key == "target") {
                    target = ctx.ResolveComponent(value, Engine::TypeId::Of<Engine::Component>(), &IsBehaviour);
                    if (!target) return {};
                } else if (key == "method") {
                    if (!value.is_string() || value.get_ref<const std::string&>() != "SetEnabled") {
                        ctx.Error("the method of an editor call is \"SetEnabled\"");
                        return {};
                    }
                } else if (key == "argument") {
                    argument = Engine::Detail::ReadBool(value, ctx);
                    if (!argument) return {};
                } else {
                    ctx.Error("not a member of an editor call (target, method, argument)");
                    return {};
                }
            }
            // The method needs no variable, since the loop lets a single value through; only its
            // presence is left to check.
            if (!target || !argument || !json.contains("method")) {
                ctx.Error("an editor call names its target, its method and its argument");
                return {};
            }
            return [link = *target, enable = *argument](const Engine::BuildContext& build) {
                auto* behaviour = dynamic_cast<Engine::Behaviour*>(build.Resolve(link));
                if (behaviour == nullptr)
                    throw Engine::InvalidOperationException("The target of an editor call is not a behaviour.");
                // The action may run long after the build, so it captures a handle and looks the
                // behaviour up again on every call.
                const Engine::Handle<Engine::Behaviour> handle(behaviour);
                return Engine::Action::FromLambda(behaviour, [handle, enable] {
                    if (Engine::Behaviour* target = handle.Get()) target->SetEnabled(enable);
                });
            };
        }};
}

} // namespace Verrin::WildWeave
