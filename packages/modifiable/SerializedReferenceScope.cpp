/*
 * Keeps one current scope per thread and two tables in it: object address to number for writing,
 * number to object for reading.
 */
#include "packages/modifiable/SerializedReferenceScope.h"

#include "engine/base/Exceptions.h"

namespace Verrin::ModifiableVars {

namespace {
thread_local SerializedReferenceScope* t_current = nullptr;
}

SerializedReferenceScope::SerializedReferenceScope() {
    // A joining scope stays a non-owner, so its destructor leaves the outer scope current.
    if (t_current != nullptr) return;
    _owner = true;
    t_current = this;
}

SerializedReferenceScope::SerializedReferenceScope(FreshTag) : _previous(t_current), _owner(true) { t_current = this; }

SerializedReferenceScope::~SerializedReferenceScope() {
    // Putting _previous back is right only when scopes close in reverse order of opening.
    if (_owner) t_current = _previous;
}

SerializedReferenceScope& SerializedReferenceScope::Current() {
    if (t_current == nullptr) throw Engine::InvalidOperationException("No stored-reference scope is open on this thread.");
    return *t_current;
}

int64_t SerializedReferenceScope::WriteId(const void* object, bool& firstAppearance) {
    // The number advances only on insertion: objects A, B, A get 1, 2, 1.
    auto [it, inserted] = _written.try_emplace(object, _nextId);
    firstAppearance = inserted;
    if (inserted) ++_nextId;
    return it->second;
}

const SerializedReferenceScope::ReadEntry* SerializedReferenceScope::FindRead(int64_t id) const {
    auto it = _read.find(id);
    return it == _read.end() ? nullptr : &it->second;
}

void SerializedReferenceScope::AddRead(int64_t id, ReadEntry entry) { _read.insert_or_assign(id, std::move(entry)); }

} // namespace Verrin::ModifiableVars
