#pragma once
// Callbacks kept in lists per key (for example per input source). A key's list, once made, stays even
// when it becomes empty. Main thread only.
#include <unordered_map>
#include <vector>

namespace Verrin::Common {

template <class TKeyType, class TCallbackType>
class RegisteredCallbacks {
public:
    using CallbackList = std::vector<TCallbackType>;

    RegisteredCallbacks() = default;
    virtual ~RegisteredCallbacks() = default;

    // Appends; the same callback may be registered more than once.
    virtual void RegisterCallback(const TCallbackType& callback, const TKeyType& key) {
        CallbacksRegistered[key].push_back(callback);
    }

    // Removes the first equal callback from the key's list; false when the key has no list or the
    // callback is not in it.
    virtual bool UnregisterCallback(const TCallbackType& callback, const TKeyType& key) {
        auto it = CallbacksRegistered.find(key);
        if (it == CallbacksRegistered.end()) return false;
        CallbackList& list = it->second;
        for (auto entry = list.begin(); entry != list.end(); ++entry) {
            if (*entry == callback) {
                list.erase(entry);
                return true;
            }
        }
        return false;
    }

    // The key's stored list itself, or an empty list when the key has none.
    const CallbackList& GetCallbacks(const TKeyType& key) const {
        static const CallbackList empty;
        auto it = CallbacksRegistered.find(key);
        return it == CallbacksRegistered.end() ? empty : it->second;
    }

    std::unordered_map<TKeyType, CallbackList> CallbacksRegistered;
};

} // namespace Verrin::Common
