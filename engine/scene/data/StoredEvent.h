#pragma once
// A stored event: a list of calls to methods of components, set in a scene or template file and run when
// its owner raises it. Each method is one its target's field table lists (FieldTableBuilder::Method); the
// file gives it as
//   [{"target": "<component id>", "method": "Ragdoll"}, {"target": {"object": "golem", "path": "Head"},
//     "method": "StartHeadlessChicken", "argument": true}]
// A target is a component id (bare or {"component": id}) or an object (its first component whose table
// lists the method). A method the target does not list, or an argument that does not fit it (none, bool,
// int, float or string), refuses the file. Instances of a template call into their own copy (built from
// the file, or cloned: the field table points the copy's calls at the copies).
//
// An event raised with a value (a bool, int, float or string: Invoke(value)) may have dynamic calls,
// which pass that value to their method in place of an argument of their own:
//   [{"target": "frame", "method": "SwitchLights", "dynamic": true}]
// Its field is declared with Codec(kind); a dynamic call to a method of another kind, or in an event
// raised without a value (the default codec), refuses the file.
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/data/FieldCodec.h"
#include "engine/scene/data/FieldTable.h"

namespace Engine {

class ComponentRemap;
class StoredEvent;

template <>
struct CodecOf<StoredEvent> {
    static ValueCodec<StoredEvent> Make();
};

class StoredEvent {
public:
    struct Call {
        Handle<Component> target;
        const FieldTable* table = nullptr;   // a table of the target's type (or a base) that lists the method
        const MethodInfo* method = nullptr;  // an entry of that table
        MethodArgument argument;
        bool dynamic = false; // passed the value the event is raised with, in place of `argument`
    };

    // Adds a call from code. Throws ArgumentException when no field table of the target's type lists the
    // method, or when the argument does not fit it.
    void Add(Component& target, std::string_view method, MethodArgument argument = {});
    // Adds a dynamic call from code. Throws ArgumentException when no field table of the target's type
    // lists the method, or when the method takes no argument.
    void AddDynamic(Component& target, std::string_view method);
    void Clear() noexcept { _calls.clear(); }

    const std::vector<Call>& calls() const noexcept { return _calls; }
    bool empty() const noexcept { return _calls.empty(); }

    // Runs the calls in order (those present when it starts). A destroyed target is skipped; an
    // exception of one call is logged with its target as context and the others still run. Main thread.
    void Invoke() const;
    // The same, raised with a value: dynamic calls pass it. A dynamic call whose method takes another kind
    // of value (possible only for calls added in code) is logged and skipped.
    void Invoke(const MethodArgument& raised) const;

    // The codec of an event raised with values of `raised` kind, whose calls may be dynamic; the default
    // codec is Codec(MethodArgumentKind::None).
    static ValueCodec<StoredEvent> Codec(MethodArgumentKind raised);

    // After a tree is cloned: calls to components of the original tree go to their copies.
    void RemapComponents(const ComponentRemap& remap);

private:
    friend struct CodecOf<StoredEvent>;
    std::vector<Call> _calls;
};

} // namespace Engine
