/*
 * Turns a scene or template value into a plan that produces a fresh box on every build. Start-up
 * registration fills a mutex-guarded table from type id to boxing function. Decoding finds the
 * field table by stored name, then the boxing function by that table's type, and reports an error
 * and returns an empty plan if either is unusable. Only the returned closure creates instances.
 */
#include "packages/entities/core/BoxedValueCodec.h"

#include <memory>
#include <mutex>
#include <unordered_map>
#include <utility>

namespace Verrin::Entities {

namespace {

// Type information: filled at start-up, read afterwards.
struct BoxerTable {
    std::mutex mutex;
    std::unordered_map<Engine::TypeId, BoxedValueTypes::Boxer> boxers;
};

BoxerTable& Boxers() {
    // Built on the first call, so a registration that runs during another file's static
    // initialization still finds a constructed table.
    static BoxerTable table;
    return table;
}

} // namespace

void BoxedValueTypes::Add(Engine::TypeId type, Boxer boxer) {
    BoxerTable& table = Boxers();
    const std::lock_guard lock(table.mutex);
    // emplace leaves an existing entry alone, so the first function entered for a type stays.
    table.boxers.emplace(type, boxer);
}

BoxedValueTypes::Boxer BoxedValueTypes::Find(Engine::TypeId type) noexcept {
    BoxerTable& table = Boxers();
    const std::lock_guard lock(table.mutex);
    const auto found = table.boxers.find(type);
    return found == table.boxers.end() ? nullptr : found->second;
}

} // namespace Verrin::Entities

Engine::ValueCodec<Verrin::Entities::BoxedValue> Engine::CodecOf<Verrin::Entities::BoxedValue>::Make() {
    using Verrin::Entities::BoxedValue;
    return ValueCodec<BoxedValue>{[](const nlohmann::json& json, DecodeContext& ctx) -> Planned<BoxedValue> {
        if (json.is_null()) return Codecs::Constant(BoxedValue());
        const auto type = json.is_object() ? json.find("type") : json.end();
        if (type == json.end() || !type->is_string()) {
            ctx.Error("expected {\"type\": <stored type name>, ...fields}");
            return {};
        }
        const std::string& name = type->get_ref<const std::string&>();
        const FieldTable* table = FieldTables::Find(name);
        if (table == nullptr || table->isComponent()) {
            ctx.Error("no value type is registered as '" + name + "'");
            return {};
        }
        // Looked up by the table's own type, because the boxing function casts the untyped
        // instance to that type unchecked.
        const Verrin::Entities::BoxedValueTypes::Boxer boxer = Verrin::Entities::BoxedValueTypes::Find(table->type());
        if (boxer == nullptr || !table->CanCreate()) {
            ctx.Error("'" + name + "' cannot be held in a boxed list");
            return {};
        }
        auto apply = ctx.DecodeFields(*table, json, {"type"});
        if (!apply) return {};
        return [table, boxer, apply = std::move(apply)](const BuildContext& build) {
            const std::shared_ptr<void> instance = table->CreateInstance();
            apply(instance.get(), build);
            // Must come before boxing: the box copies the value, so later changes to the instance
            // would not reach it.
            table->AfterLoad(instance.get());
            return boxer(instance.get());
        };
    }};
}
