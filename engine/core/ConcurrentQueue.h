#pragma once
// A first-in first-out queue that any thread may use. Mutex-based; the lock is held only to move one
// element in or out.
#include <cstddef>
#include <deque>
#include <mutex>
#include <utility>

namespace Engine {

template <class T>
class ConcurrentQueue {
public:
    ConcurrentQueue() = default;
    ConcurrentQueue(const ConcurrentQueue&) = delete;
    ConcurrentQueue& operator=(const ConcurrentQueue&) = delete;

    void Enqueue(T value) {
        std::lock_guard lock(_mutex);
        _items.push_back(std::move(value));
    }

    // Takes the oldest element; false when the queue was empty.
    bool TryDequeue(T& value) {
        std::lock_guard lock(_mutex);
        if (_items.empty()) return false;
        value = std::move(_items.front());
        _items.pop_front();
        return true;
    }

    bool TryPeek(T& value) const {
        std::lock_guard lock(_mutex);
        if (_items.empty()) return false;
        value = _items.front();
        return true;
    }

    std::size_t Count() const {
        std::lock_guard lock(_mutex);
        return _items.size();
    }
    bool IsEmpty() const { return Count() == 0; }

    void Clear() {
        std::lock_guard lock(_mutex);
        _items.clear();
    }

private:
    mutable std::mutex _mutex;
    std::deque<T> _items;
};

} // namespace Engine
