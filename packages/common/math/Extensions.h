#pragma once
// Dot products, horizontal flattening, word counting, and the null test that knows destroyed engine
// objects.
#include <memory>
#include <string_view>
#include <type_traits>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Verrin::Common {

constexpr float Dot(Engine::Vector3 a, Engine::Vector3 b) { return Engine::Vector3::Dot(a, b); }
constexpr float Dot(Engine::Vector2 a, Engine::Vector2 b) { return Engine::Vector2::Dot(a, b); }

// (x, 0, z) normalised: the zero vector for a length of 1e-5 or less. The vector is not changed.
Engine::Vector3 Flattened(const Engine::Vector3& vector);

// The number of maximal runs of characters that are not Unicode white space.
int CountWords(std::string_view text);
// The same; no text at all (a null pointer) raises NullReferenceException.
int CountWords(const char* text);

// True for no object, and for an engine object the engine reports destroyed; any other object is not
// null. A pointer can be asked only while the object's storage lives; code that keeps an engine object
// across frames keeps a Handle, whose overload is always safe.
template <class T>
bool IsNull(const T* obj) {
    if (obj == nullptr) return true;
    if constexpr (std::is_base_of_v<Engine::Object, T>) {
        return obj->IsDestroyed();
    } else if constexpr (std::is_polymorphic_v<T>) {
        if (const auto* engineObject = dynamic_cast<const Engine::Object*>(obj)) return engineObject->IsDestroyed();
    }
    return false;
}
template <class T>
bool IsNull(const Engine::Handle<T>& handle) {
    return handle.IsNull();
}
template <class T>
bool IsNull(const std::shared_ptr<T>& obj) {
    return IsNull(obj.get());
}

} // namespace Verrin::Common
