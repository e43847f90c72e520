#pragma once
// A list borrowed for one call and handed back at the end of its scope, keeping its capacity, so that
// activation and hierarchy changes allocate nothing once warm. Calls may nest (a callback activating
// another object borrows another list). The free lists are never freed: objects may still change
// during the engine's own static teardown. Main thread only.
#include <utility>
#include <vector>

namespace Engine::Detail {

template <class T>
class ScratchList {
public:
    ScratchList() {
        std::vector<std::vector<T>>& free = Free();
        if (!free.empty()) {
            _list = std::move(free.back());
            free.pop_back();
        }
    }
    ~ScratchList() {
        _list.clear();
        Free().push_back(std::move(_list));
    }
    ScratchList(const ScratchList&) = delete;
    ScratchList& operator=(const ScratchList&) = delete;

    std::vector<T>& operator*() noexcept { return _list; }
    std::vector<T>* operator->() noexcept { return &_list; }

private:
    static std::vector<std::vector<T>>& Free() {
        static auto* free = new std::vector<std::vector<T>>();
        return *free;
    }
    std::vector<T> _list;
};

} // namespace Engine::Detail
