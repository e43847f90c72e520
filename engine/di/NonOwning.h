#pragma once
// A shared_ptr that refers to an object without owning it (engine-owned objects, values that
// live in their holder). Its use count never keeps the object alive.
#include <memory>

namespace Engine::DI {

template <class T>
std::shared_ptr<T> NonOwning(T& object) {
    return std::shared_ptr<T>(std::shared_ptr<void>(), &object);
}

} // namespace Engine::DI
