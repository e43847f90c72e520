#pragma once
// MakeSharedThroughBase<Base, T>(args...): a shared_ptr<T> to a new T whose control block is the one
// kind shared by every type derived from Base (which has a virtual destructor).
//
// make_shared<T> emits a control block class per T, with about twenty functions, in every file that
// makes a T; for the many small classes made per event or per component type (listeners, adapters,
// filters) that code is most of what such a file compiles. Here each Base has one control block, and
// a T adds only its own constructor and destructor. The object and its count are two allocations.
#include <memory>
#include <type_traits>
#include <utility>

namespace Engine {

namespace Detail {
template <class Base>
void DeleteThroughBase(Base* object) noexcept {
    delete object;
}
} // namespace Detail

template <class Base, class T, class... Args>
std::shared_ptr<T> MakeSharedThroughBase(Args&&... args) {
    static_assert(std::is_base_of_v<Base, T> && std::has_virtual_destructor_v<Base>,
                  "T must derive from Base, whose destructor is virtual");
    T* object = new T(std::forward<Args>(args)...);
    // Should the count's allocation fail, the constructor deletes the object.
    std::shared_ptr<Base> owner(static_cast<Base*>(object), &Detail::DeleteThroughBase<Base>);
    return std::shared_ptr<T>(std::move(owner), object);
}

} // namespace Engine
