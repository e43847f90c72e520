#pragma once
// Loaded assets by key (a name or GUID as the data writes it), so that references stored in data
// assets resolve to engine objects. The registry owns nothing: it keeps handles, so a destroyed asset
// reads as missing. The entries are kept in the engine's state, so a run after its release registers
// its assets afresh. Main thread only.
//
// Loaders make and register every asset first and read the assets' fields afterwards, so that a
// reference resolves whatever order the files come in.
#include <string>
#include <string_view>

#include "engine/core/Object.h"

namespace Verrin::Common {

class AssetRegistry {
public:
    // ArgumentException for an empty key; InvalidOperationException when the key already names
    // another live asset. Registering an object template also lets its root object be found by key.
    static void Register(std::string key, Engine::Object& asset);
    static bool Unregister(std::string_view key);

    // Null when the key is unknown or its asset was destroyed.
    static Engine::Object* Find(std::string_view key) noexcept;
    template <class T>
    static T* Find(std::string_view key) noexcept {
        return dynamic_cast<T*>(Find(key));
    }

    // The key a live asset (or the root of a registered template) is registered under; empty when
    // it is none.
    static std::string KeyOf(const Engine::Object* asset);

    static void Clear() noexcept;
};

} // namespace Verrin::Common
