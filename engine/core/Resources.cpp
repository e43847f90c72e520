/*
 * Keeps a flat list of folder names and asset handles in the engine state. Adding appends to it,
 * and loading scans it in order for live assets in or below a folder. Whatever is still alive is
 * destroyed by Reset or with the store.
 */
#include "engine/core/Resources.h"

#include <utility>

#include "engine/base/Exceptions.h"
#include "engine/core/EngineState.h"
#include "engine/core/MainThread.h"

namespace Engine {

namespace {

struct Entry {
    std::string folder;
    Handle<Object> asset;
};

// Each handle is read just before its asset is destroyed, so one that went with an earlier asset
// is skipped.
void DestroyAll(std::vector<Entry> entries) {
    for (Entry& entry : entries)
        if (Object* asset = entry.asset.Get()) Object::DestroyImmediate(asset);
}

// Released with the services, after the scenes, templates and runtime that read the assets; frees the
// assets nobody destroyed.
struct Store {
    std::vector<Entry> entries;
    ~Store() { DestroyAll(std::move(entries)); }
};

std::vector<Entry>& Entries() { return EngineState::Get<Store>(TeardownRank::Services).entries; }

bool InOrBelow(std::string_view folder, std::string_view root) {
    if (folder.size() < root.size() || folder.substr(0, root.size()) != root) return false;
    // A prefix counts only at a '/': "Unlockables/Stickers" is below "Unlockables",
    // "UnlockablesOld" is not. An empty root matches every folder.
    return folder.size() == root.size() || root.empty() || folder[root.size()] == '/';
}

} // namespace

void Resources::Add(std::string folder, Object* asset) {
    WW_ASSERT_MAIN_THREAD("Resources::Add");
    if (asset == nullptr) throw ArgumentNullException("asset");
    Entries().push_back({std::move(folder), Handle<Object>(asset)});
}

std::vector<Object*> Resources::InFolder(std::string_view folder) {
    WW_ASSERT_MAIN_THREAD("Resources::LoadAll");
    std::vector<Object*> found;
    for (const Entry& entry : Entries())
        if (Object* asset = entry.asset.Get(); asset != nullptr && InOrBelow(entry.folder, folder)) found.push_back(asset);
    return found;
}

void Resources::Reset() {
    WW_ASSERT_MAIN_THREAD("Resources::Reset");
    // Emptied first, so code run by a destruction never sees the list being walked.
    std::vector<Entry> entries = std::move(Entries());
    Entries().clear();
    DestroyAll(std::move(entries));
}

} // namespace Engine
