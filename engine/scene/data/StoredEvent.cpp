/*
 * Decodes, holds and runs lists of calls to component methods that are looked up by name in field
 * tables. Decoding has two stages: the codec checks the JSON and turns it into planned calls, and
 * the function it returns later resolves their links to real components and fills an event. Code
 * can add the same call records directly. Invoke then goes through the records, casting each live
 * target through its table before calling the method. Records keep plain pointers to tables and
 * method entries, so those must outlive the events that use them.
 */
#include "engine/scene/data/StoredEvent.h"

#include <exception>
#include <limits>
#include <optional>
#include <string>
#include <utility>

#include "engine/base/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/scene/ComponentRemap.h"

namespace Engine {

namespace {

// Used in error messages: methods Open and Close give "Open, Close", an empty table gives "none".
std::string MethodsOf(const FieldTable& table) {
    std::string list;
    for (const MethodInfo& method : table.methods()) list += (list.empty() ? "" : ", ") + method.name;
    return list.empty() ? "none" : list;
}

// The argument of a call to `method` as the file gives it (null: none given); reports when it does not fit.
std::optional<MethodArgument> ReadArgument(const nlohmann::json* json, const MethodInfo& method, const FieldTable& table,
                                           DecodeContext& ctx) {
    const std::string owner = "the method '" + method.name + "' of " + table.storedName();
    // Null means the member is absent. An explicit "argument": null arrives as a non-null pointer
    // and is refused below, even for a method that takes nothing.
    if (json == nullptr) {
        if (method.argument == MethodArgumentKind::None) return MethodArgument{};
        ctx.Error(owner + " takes " + DescribeArgumentKind(method.argument) + "; the call gives none");
        return std::nullopt;
    }
    DecodeContext::MemberScope scope(ctx, "argument");
    // A value of the wrong JSON type breaks out to the shared message at the end. A value of the
    // right type that fails to convert returns at once, because the number readers were given
    // `ctx` themselves.
    switch (method.argument) {
    case MethodArgumentKind::None: ctx.Error(owner + " takes no argument"); return std::nullopt;
    case MethodArgumentKind::Bool:
        if (!json->is_boolean()) break;
        return MethodArgument{json->get<bool>()};
    case MethodArgumentKind::Int:
        // Tests the JSON type, not the value: 3 passes, 3.0 does not. 3000000000 passes this test
        // but lies above the usual 32-bit int maximum of 2147483647, so the limits given to
        // ReadInteger are what stop it.
        if (!json->is_number_integer()) break;
        if (auto v = Detail::ReadInteger(*json, ctx, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()))
            return MethodArgument{static_cast<int>(*v)};
        return std::nullopt;
    case MethodArgumentKind::Float:
        // Whole numbers are accepted too, so 2 becomes 2.0f.
        if (!json->is_number()) break;
        if (auto v = Detail::ReadNumber(*json, ctx, true)) return MethodArgument{static_cast<float>(*v)};
        return std::nullopt;
    case MethodArgumentKind::String:
        if (!json->is_string()) break;
        return MethodArgument{json->get<std::string>()};
    }
    ctx.Error(owner + " takes " + DescribeArgumentKind(method.argument) + ", not " + json->type_name() + " " + json->dump());
    return std::nullopt;
}

// A checked call whose target exists only as a link, since planning comes before the objects are
// made. ReadCall fills `table` and `method` in every call it returns, so Target can use the table
// without a null check.
struct PlannedCall {
    ComponentLink link;
    const FieldTable* table = nullptr;
    const MethodInfo* method = nullptr;
    MethodArgument argument;
    bool dynamic = false;

    Component* Target(const BuildContext& build) const {
        // A component index of zero or more names the component itself. A negative one means that
        // the link names an object, whose components are searched below.
        if (link.component >= 0) return build.Resolve(link);
        SceneObject* object = build.Resolve(link.object);
        if (object == nullptr) return nullptr;
        // Component order decides: when two components match the table, the one with the lower
        // index gets the call.
        for (std::size_t i = 0; i < object->componentCount(); ++i)
            if (table->Matches(object->GetComponentAtIndex(i))) return &object->GetComponentAtIndex(i);
        return nullptr;
    }
};

// Stops at the first fault within a call, while the codec goes on to the other calls. `raised` is
// the kind of value the event passes, None when it passes nothing.
std::optional<PlannedCall> ReadCall(const nlohmann::json& json, MethodArgumentKind raised, DecodeContext& ctx) {
    if (!json.is_object()) {
        ctx.Error("expected a call {\"target\": <component>, \"method\": <name>, \"argument\"?: <value>}");
        return std::nullopt;
    }
    // Unknown members are refused, so a misspelling such as "arguments" is reported and not
    // silently ignored.
    for (const auto& [key, value] : json.items()) {
        (void)value;
        if (key != "target" && key != "method" && key != "argument" && key != "dynamic") {
            DecodeContext::MemberScope scope(ctx, key);
            ctx.Error("not a member of a call (target, method, argument, dynamic)");
            return std::nullopt;
        }
    }
    bool dynamic = false;
    if (auto it = json.find("dynamic"); it != json.end()) {
        DecodeContext::MemberScope scope(ctx, "dynamic");
        if (!it->is_boolean()) {
            ctx.Error("'dynamic' is true or false");
            return std::nullopt;
        }
        dynamic = it->get<bool>();
        // Tests for presence, so even a null argument is refused beside "dynamic": true. With
        // "dynamic": false an argument is allowed.
        if (dynamic && json.contains("argument")) {
            ctx.Error("a dynamic call is passed the event's value and gives no argument of its own");
            return std::nullopt;
        }
        if (dynamic && raised == MethodArgumentKind::None) {
            ctx.Error("this event is raised without a value, so no call can be dynamic");
            return std::nullopt;
        }
    }
    auto method = json.find("method");
    if (method == json.end() || !method->is_string() || method->get_ref<const std::string&>().empty()) {
        DecodeContext::MemberScope scope(ctx, "method");
        ctx.Error("a call names its method by a non-empty string");
        return std::nullopt;
    }
    auto target = json.find("target");
    if (target == json.end()) {
        DecodeContext::MemberScope scope(ctx, "target");
        ctx.Error("a call names its target component");
        return std::nullopt;
    }
    const std::string name = method->get<std::string>();
    // Declared outside the block so that the "target" scope ends right after the lookup; later
    // errors are then filed under the member they concern.
    std::optional<DecodeContext::CallTarget> resolved;
    {
        DecodeContext::MemberScope scope(ctx, "target");
        resolved = ctx.ResolveCallTarget(
            *target, [&name](const FieldTable& table) { return table.FindMethod(name) != nullptr; }, "a method '" + name + "'");
    }
    if (!resolved) return std::nullopt;
    // The table that comes back is searched again, because the entry itself is needed and the
    // target may turn out not to list the method. The message then names the methods it does have.
    const MethodInfo* info = resolved->table->FindMethod(name);
    if (info == nullptr) {
        DecodeContext::MemberScope scope(ctx, "method");
        ctx.Error(resolved->table->storedName() + " has no method '" + name + "' (its methods: " + MethodsOf(*resolved->table) +
                  ")");
        return std::nullopt;
    }
    if (dynamic) {
        // The kinds must be equal, with no conversion: an event that passes an int cannot drive a
        // float method, although a written argument of 2 can.
        if (info->argument != raised) {
            DecodeContext::MemberScope scope(ctx, "dynamic");
            ctx.Error("the method '" + info->name + "' of " + resolved->table->storedName() + " takes " +
                      DescribeArgumentKind(info->argument) + "; the event passes " + DescribeArgumentKind(raised));
            return std::nullopt;
        }
        // The argument stays empty because Invoke passes the raised value to dynamic calls.
        return PlannedCall{std::move(resolved->link), resolved->table, info, MethodArgument{}, true};
    }
    auto given = json.find("argument");
    std::optional<MethodArgument> argument = ReadArgument(given == json.end() ? nullptr : &*given, *info, *resolved->table, ctx);
    if (!argument) return std::nullopt;
    return PlannedCall{std::move(resolved->link), resolved->table, info, std::move(*argument), false};
}

} // namespace

// Goes through the tables in registry order and takes the first that matches the target and lists
// the method. A matching table without the method is passed over, so a method listed by a base
// type's table can still be found. A wrong argument kind throws at once without trying further
// tables, and the event is left unchanged.
void StoredEvent::Add(Component& target, std::string_view method, MethodArgument argument) {
    for (const FieldTable* table : FieldTables::All()) {
        if (!table->isComponent() || !table->Matches(target)) continue;
        const MethodInfo* info = table->FindMethod(method);
        if (info == nullptr) continue;
        // No conversion takes place here: an int given for a float method throws.
        if (KindOf(argument) != info->argument)
            throw ArgumentException("The method '" + info->name + "' of " + table->storedName() + " takes " +
                                        DescribeArgumentKind(info->argument) + ", not " + DescribeArgumentKind(KindOf(argument)) + ".",
                                    "argument");
        _calls.push_back({Handle<Component>(&target), table, info, std::move(argument)});
        return;
    }
    throw ArgumentException("No field table of '" + target.typeInfo().name + "' lists a method '" + std::string(method) + "'.",
                            "method");
}

// Searches the tables in the same way as Add.
void StoredEvent::AddDynamic(Component& target, std::string_view method) {
    for (const FieldTable* table : FieldTables::All()) {
        if (!table->isComponent() || !table->Matches(target)) continue;
        const MethodInfo* info = table->FindMethod(method);
        if (info == nullptr) continue;
        // The event does not record the kind of value it will be raised with, so only methods
        // without an argument can be ruled out here. Any other mismatch is found by Invoke.
        if (info->argument == MethodArgumentKind::None)
            throw ArgumentException("The method '" + info->name + "' of " + table->storedName() +
                                        " takes no argument, so a call to it cannot be dynamic.",
                                    "method");
        _calls.push_back({Handle<Component>(&target), table, info, MethodArgument{}, true});
        return;
    }
    throw ArgumentException("No field table of '" + target.typeInfo().name + "' lists a method '" + std::string(method) + "'.",
                            "method");
}

// Raises with an empty value. Plain calls run as usual; a dynamic call is logged and skipped,
// since its method needs a value.
void StoredEvent::Invoke() const { Invoke(MethodArgument{}); }

void StoredEvent::Invoke(const MethodArgument& raised) const {
    // A call may change or free this event (its owner destroyed): run a copy.
    const std::vector<Call> calls = _calls;
    for (const Call& call : calls) {
        Component* target = call.target.Get();
        if (target == nullptr) continue;
        // `invoke` takes an untyped pointer, so the component must first be cast to the type this
        // table describes. Passing the Component pointer directly could give the wrong address.
        void* instance = call.table->Cast(*target);
        if (instance == nullptr) continue;
        // The method may destroy its own target. The catch blocks therefore ask this handle and do
        // not use `target`, which could dangle by then.
        const Handle<Component> context(target);
        if (call.dynamic && KindOf(raised) != call.method->argument) {
            Log::Error("The method '" + call.method->name + "' of " + call.table->storedName() + " takes " +
                           DescribeArgumentKind(call.method->argument) + "; the event passed " +
                           DescribeArgumentKind(KindOf(raised)) + ", so the call was skipped.",
                       context.Get());
            continue;
        }
        try {
            call.method->invoke(instance, call.dynamic ? raised : call.argument);
        } catch (const std::exception& e) {
            Log::Exception(e, context.Get());
        } catch (...) {
            // Catches what does not derive from std::exception, so that such a throw cannot stop
            // the remaining calls either.
            Log::Exception(std::current_exception(), context.Get());
        }
    }
}

// Only the handles change; table and method stay, so a mapped component must still be of a type
// that the table matches. Calls whose target is already destroyed are left as they are.
void StoredEvent::RemapComponents(const ComponentRemap& remap) {
    for (Call& call : _calls)
        if (Component* target = call.target.Get()) call.target = Handle<Component>(remap.Map(target));
}

ValueCodec<StoredEvent> CodecOf<StoredEvent>::Make() { return StoredEvent::Codec(MethodArgumentKind::None); }

ValueCodec<StoredEvent> StoredEvent::Codec(MethodArgumentKind raised) {
    // `raised` is captured by value because the codec is used after this function has returned.
    return ValueCodec<StoredEvent>{[raised](const nlohmann::json& json, DecodeContext& ctx) -> Planned<StoredEvent> {
        // A null gives an event without calls, the same result as an empty list.
        if (json.is_null()) return Codecs::Constant(StoredEvent());
        if (!json.is_array()) {
            ctx.Error("expected a list of calls [{\"target\": <component>, \"method\": <name>, \"argument\"?: <value>}]");
            return {};
        }
        std::vector<PlannedCall> calls;
        bool failed = false;
        // Reading goes on after a fault so that one pass reports every bad call. If calls 0 and 2
        // of three are wrong, both are reported under their index and no event is planned.
        for (std::size_t i = 0; i < json.size(); ++i) {
            DecodeContext::ElementScope scope(ctx, i);
            std::optional<PlannedCall> call = ReadCall(json[i], raised, ctx);
            if (call)
                calls.push_back(std::move(*call));
            else
                failed = true;
        }
        if (failed) return {};
        // The function owns the planned calls and only reads them, so it can run for several
        // builds and return a separate event each time.
        return [calls = std::move(calls)](const BuildContext& build) {
            StoredEvent event;
            for (const PlannedCall& call : calls) {
                // Null only when a template made in code was released since: the call is skipped.
                Component* target = call.Target(build);
                // A call with a null target still takes its place in the list, so positions keep
                // matching the file.
                event._calls.push_back({Handle<Component>(target), call.table, call.method, call.argument, call.dynamic});
            }
            return event;
        };
    }};
}

} // namespace Engine
