#pragma once
// One save or load of stored data in which objects are held by reference. Within a scope an object
// met in several places keeps one identity: it is written once with its fields and a number, later
// places write the number only, and reading gives all of them the same object.
//
// A scope opened while another is open on the same thread joins it, so a loader that opens one
// around a whole asset makes references shared across the asset's fields resolve to one object.
// A fresh scope (SerializedReferenceScope(SerializedReferenceScope::Fresh)) stands alone until it
// closes; copying stored objects uses one. Scopes belong to one thread.
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/base/TypeId.h"

namespace Verrin::ModifiableVars {

class SerializedReferenceScope {
public:
    struct FreshTag {
        explicit FreshTag() = default;
    };
    static constexpr FreshTag Fresh{};

    struct ReadEntry {
        std::shared_ptr<void> object; // the complete object
        Engine::TypeId type;
    };

    SerializedReferenceScope();
    explicit SerializedReferenceScope(FreshTag);
    ~SerializedReferenceScope();
    SerializedReferenceScope(const SerializedReferenceScope&) = delete;
    SerializedReferenceScope& operator=(const SerializedReferenceScope&) = delete;

    // The scope in effect on this thread; InvalidOperationException when none is open.
    static SerializedReferenceScope& Current();

    // Writing: the number of an object (its complete address), counted from 1 in order of first
    // appearance; firstAppearance says whether it was met for the first time.
    int64_t WriteId(const void* object, bool& firstAppearance);

    // Reading: the object read earlier under a number, or null.
    const ReadEntry* FindRead(int64_t id) const;
    void AddRead(int64_t id, ReadEntry entry);

private:
    SerializedReferenceScope* _previous = nullptr;
    bool _owner = false;
    int64_t _nextId = 1;
    std::unordered_map<const void*, int64_t> _written;
    std::unordered_map<int64_t, ReadEntry> _read;
};

} // namespace Verrin::ModifiableVars
