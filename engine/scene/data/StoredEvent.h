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
    };

    // Adds a call from code. Throws ArgumentException when no field table of the target's type lists the
    // method, or when the argument does not fit it.
    void Add(Component& target, std::string_view method, MethodArgument argument = {});
    void Clear() noexcept { _calls.clear(); }

    const std::vector<Call>& calls() const noexcept { return _calls; }
    bool empty() const noexcept { return _calls.empty(); }

    // Runs the calls in order (those present when it starts). A destroyed target is skipped; an
    // exception of one call is logged with its target as context and the others still run. Main thread.
    void Invoke() const;

    // After a tree is cloned: calls to components of the original tree go to their copies.
    void RemapComponents(const ComponentRemap& remap);

private:
    friend struct CodecOf<StoredEvent>;
    std::vector<Call> _calls;
};

} // namespace Engine
