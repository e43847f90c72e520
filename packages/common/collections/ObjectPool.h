#pragma once
// A private pool of reusable objects of one type. Get hands out the most recently given-back object
// (last in, first out), else a new one from the create callback, else a default-constructed one; the
// caller owns it until it gives it back with Dispose. The reset callback runs on every object given
// back. The pool has no upper bound and keeps no record of the objects that are out, so an object must
// be given back exactly once. Main thread only.
#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Verrin::Common {

template <class T>
class ObjectPool {
public:
    // Plain callables: the pool never compares them, it only calls them.
    using CreateObjectAction = std::function<std::unique_ptr<T>()>;
    using ResetObjectAction = std::function<void(T&)>;

    ObjectPool() = default;
    explicit ObjectPool(CreateObjectAction createObjectAction, ResetObjectAction resetObjectAction = nullptr)
        : _createObjectAction(std::move(createObjectAction)), _resetObjectAction(std::move(resetObjectAction)) {}

    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;
    ObjectPool(ObjectPool&&) noexcept = default;
    ObjectPool& operator=(ObjectPool&&) noexcept = default;

    // An object taken from the stack is not reset again on the way out.
    std::unique_ptr<T> Get() {
        if (!_objectPool.empty()) {
            std::unique_ptr<T> object = std::move(_objectPool.back());
            _objectPool.pop_back();
            return object;
        }
        if (_createObjectAction) {
            if (std::unique_ptr<T> created = _createObjectAction()) return created;
        }
        return std::make_unique<T>();
    }

    // A null object is ignored: no reset, nothing stored.
    void Dispose(std::unique_ptr<T> object) {
        if (object == nullptr) return;
        if (_resetObjectAction) _resetObjectAction(*object);
        _objectPool.push_back(std::move(object));
    }

    // The idle objects now on the stack.
    std::size_t CountInactive() const noexcept { return _objectPool.size(); }

private:
    std::vector<std::unique_ptr<T>> _objectPool;
    CreateObjectAction _createObjectAction;
    ResetObjectAction _resetObjectAction;
};

} // namespace Verrin::Common
