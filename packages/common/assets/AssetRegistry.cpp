/*
 * Maps keys to object handles in one ordered map kept in the engine's state, and answers lookups
 * in both directions. Key to object is a map search, object to key a scan. An entry can outlive
 * its object: lookups then read it as missing and Register treats its key as free.
 */
#include "packages/common/assets/AssetRegistry.h"

#include <map>

#include "engine/base/Exceptions.h"
#include "engine/core/EngineState.h"
#include "engine/core/Handle.h"
#include "engine/core/MainThread.h"
#include "engine/scene/ObjectTemplate.h"

namespace Verrin::Common {

namespace {

using Entries = std::map<std::string, Engine::Handle<Engine::Object>, std::less<>>;

// Services rank: scene content released before it may still look assets up.
struct AssetRegistryState {
    Entries entries;
};

Entries& Store() { return Engine::EngineState::Get<AssetRegistryState>(Engine::TeardownRank::Services).entries; }

} // namespace

void AssetRegistry::Register(std::string key, Engine::Object& asset) {
    WW_ASSERT_MAIN_THREAD("AssetRegistry::Register");
    if (key.empty()) throw Engine::ArgumentException("An asset key must not be empty.", "key");
    Entries& entries = Store();
    auto it = entries.find(key);
    // The same asset again is a no-op and another live one throws. A destroyed asset's entry falls
    // through to insert_or_assign, which overwrites the stale handle where a plain insert would
    // keep it.
    if (it != entries.end()) {
        Engine::Object* held = it->second.Get();
        if (held == &asset) return;
        if (held != nullptr) {
            throw Engine::InvalidOperationException("The asset key '" + key + "' is already registered to '" +
                                                    held->name() + "'.");
        }
    }
    entries.insert_or_assign(std::move(key), Engine::Handle<Engine::Object>(&asset));
}

bool AssetRegistry::Unregister(std::string_view key) {
    WW_ASSERT_MAIN_THREAD("AssetRegistry::Unregister");
    Entries& entries = Store();
    auto it = entries.find(key);
    if (it == entries.end()) return false;
    // True means an entry was removed, even one whose asset was already destroyed.
    entries.erase(it);
    return true;
}

Engine::Object* AssetRegistry::Find(std::string_view key) noexcept {
    const Entries& entries = Store();
    auto it = entries.find(key);
    return it == entries.end() ? nullptr : it->second.Get();
}

std::string AssetRegistry::KeyOf(const Engine::Object* asset) {
    WW_ASSERT_MAIN_THREAD("AssetRegistry::KeyOf");
    if (asset == nullptr || asset->IsDestroyed()) return {};
    // Writing references out is rare; a scan keeps the registry to one map.
    for (const auto& [key, handle] : Store()) {
        const Engine::Object* held = handle.Get();
        // An asset may hold several keys; the scan runs in key order, so one registered as "b" and
        // "a" is written as "a".
        if (held == asset) return key;
        if (auto* templ = dynamic_cast<const Engine::ObjectTemplate*>(held); templ != nullptr && &templ->root() == asset) {
            return key;
        }
    }
    return {};
}

void AssetRegistry::Clear() noexcept { Store().clear(); }

} // namespace Verrin::Common
