/*
 * Reads a mapped voice event from JSON in two stages. Decoding checks the shape, resolves the
 * stored name to a field table and a maker, and plans the fields; the returned function then
 * builds a new instance whenever it is run.
 */
#include "game/voice/dispatch/VoiceEventCodec.h"

#include <string>
#include <unordered_map>
#include <utility>

namespace Verrin::WildWeave::Voice {

namespace {

// Type information: filled at start-up, read afterwards.
std::unordered_map<Engine::TypeId, VoiceEventTypes::Maker>& Makers() {
    static std::unordered_map<Engine::TypeId, VoiceEventTypes::Maker> makers;
    return makers;
}

} // namespace

// emplace keeps an entry that is already there, so the first maker of a type stays.
void VoiceEventTypes::Add(Engine::TypeId type, Maker maker) { Makers().emplace(type, maker); }

VoiceEventTypes::Maker VoiceEventTypes::Find(Engine::TypeId type) noexcept {
    const auto found = Makers().find(type);
    return found == Makers().end() ? nullptr : found->second;
}

} // namespace Verrin::WildWeave::Voice

Engine::ValueCodec<std::shared_ptr<Verrin::WildWeave::Voice::VoiceEventInstance>>
Engine::CodecOf<std::shared_ptr<Verrin::WildWeave::Voice::VoiceEventInstance>>::Make() {
    using Instance = std::shared_ptr<Verrin::WildWeave::Voice::VoiceEventInstance>;
    using Verrin::WildWeave::Voice::VoiceEventTypes;
    return ValueCodec<Instance>{[](const nlohmann::json& json, DecodeContext& ctx) -> Planned<Instance> {
        if (json.is_null()) return Codecs::Constant(Instance());
        const auto type = json.is_object() ? json.find("type") : json.end();
        if (type == json.end() || !type->is_string()) {
            ctx.Error("expected {\"type\": <stored name of a voice event>, ...fields}");
            return {};
        }
        const std::string& name = type->get_ref<const std::string&>();
        const FieldTable* table = FieldTables::Find(name);
        // A table is not proof of a voice event: "Verrin.WildWeave.Voice.CommonWords" has one but
        // no maker, and ends in the error below. A null maker also covers a missing table, so
        // CanCreate is not called on null.
        const VoiceEventTypes::Maker maker = table == nullptr ? nullptr : VoiceEventTypes::Find(table->type());
        if (maker == nullptr || !table->CanCreate()) {
            ctx.Error("no voice event is registered as '" + name + "'");
            return {};
        }
        // "type" was read above and is no field of the event, so it is passed as a key to accept.
        auto apply = ctx.DecodeFields(*table, json, {"type"});
        if (!apply) return {};
        return [table, maker, apply = std::move(apply)](const BuildContext& build) {
            const std::shared_ptr<void> value = table->CreateInstance();
            apply(value.get(), build);
            table->AfterLoad(value.get());
            // The maker copies the value into the instance's box, so the temporary object can go
            // when this function returns.
            return maker(value.get());
        };
    }};
}
