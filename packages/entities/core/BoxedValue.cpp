/*
 * Implements a reference-counted box: copies share one heap header and its value, moves hand the
 * header over, and the last box to let go destroys it through the function stored for its type.
 */
#include "packages/entities/core/BoxedValue.h"

#include <utility>

namespace Verrin::Entities {

BoxedValue::Header::Header(Engine::TypeId type, Destroyer destroy, Cloner clone) noexcept
    : type(type), destroy(destroy), clone(clone) {}

// Relaxed order is enough, since the other box already keeps the value alive.
BoxedValue::BoxedValue(const BoxedValue& other) noexcept : _header(other._header) {
    if (_header != nullptr) _header->references.fetch_add(1, std::memory_order_relaxed);
}

BoxedValue::BoxedValue(BoxedValue&& other) noexcept : _header(std::exchange(other._header, nullptr)) {}

BoxedValue& BoxedValue::operator=(const BoxedValue& other) noexcept {
    // Taken first: other may be this box, which Release empties.
    Header* header = other._header;
    // On self-assignment a count of 1 goes to 2 and back to 1, so the value survives.
    if (header != nullptr) header->references.fetch_add(1, std::memory_order_relaxed);
    Release();
    _header = header;
    return *this;
}

BoxedValue& BoxedValue::operator=(BoxedValue&& other) noexcept {
    // Without this check a self-move would release its own value.
    if (this != &other) {
        Release();
        _header = std::exchange(other._header, nullptr);
    }
    return *this;
}

BoxedValue::~BoxedValue() { Release(); }

void BoxedValue::Release() noexcept {
    Header* header = std::exchange(_header, nullptr);
    // The last reference sees every write made through the others before it destroys the value.
    if (header != nullptr && header->references.fetch_sub(1, std::memory_order_acq_rel) == 1) header->destroy(header);
}

// Unlike copying the box, this makes a separate value; an empty box gives an empty one.
BoxedValue BoxedValue::Clone() const { return _header != nullptr ? _header->clone(*_header) : BoxedValue(); }

void BoxedValue::ThrowInvalidCast(Engine::TypeId wanted) const {
    throw Engine::InvalidCastException("Unable to cast a boxed '" + Engine::TypeRegistry::FullName(Type()) + "' to '" +
                                       Engine::TypeRegistry::FullName(wanted) + "'.");
}

} // namespace Verrin::Entities
