/*
 * Keeps the ordered loader list, the active loader and the display switch in one engine-wide
 * state. InitializeLoader makes the first startable loader active, and the queries read that
 * choice back. The display switch is independent of the loader, so it outlasts a deinitialise and
 * only Reset or SetEnabled changes it.
 */
#include "engine/input/XRManager.h"

#include <algorithm>

#include "engine/base/Exceptions.h"
#include "engine/core/EngineState.h"
#include "engine/core/Log.h"

namespace Engine {

namespace {

struct LoaderState {
    std::vector<std::shared_ptr<XRLoader>> loaders;
    std::shared_ptr<XRLoader> active;
    bool initialised = false;
    bool enabled = true;
};

LoaderState& L() { return EngineState::Get<LoaderState>(TeardownRank::Services); }

} // namespace

void XRManager::AddLoader(std::string name, bool starts) {
    for (const auto& l : L().loaders)
        if (l->name == name) throw ArgumentException("A loader named '" + name + "' is already listed.", "name");
    L().loaders.push_back(std::make_shared<XRLoader>(XRLoader{std::move(name), starts}));
}

bool XRManager::TryRemoveLoader(std::string_view name) {
    auto& list = L().loaders;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& l) { return l->name == name; });
    if (it == list.end()) return false;
    // Clearing the active loader leaves the list alone, so the iterator is still good for the
    // erase below.
    if (L().active == *it) DeinitializeLoader();
    list.erase(it);
    return true;
}

std::vector<std::shared_ptr<const XRLoader>> XRManager::loaders() {
    return {L().loaders.begin(), L().loaders.end()};
}

bool XRManager::InitializeLoader() {
    LoaderState& s = L();
    if (s.active) return true;
    // Set before the search, so initialisation counts as complete even when no loader starts. A
    // later call then searches again, since it returns early only for an active loader.
    s.initialised = true;
    for (const auto& l : s.loaders) {
        if (l->starts) {
            // The active loader shares ownership with the list, so a pointer handed out by
            // activeLoader survives removal from the list.
            s.active = l;
            return true;
        }
        Log::Warning("The headset runtime '" + l->name + "' did not start.");
    }
    return false;
}

void XRManager::DeinitializeLoader() {
    L().active.reset();
    L().initialised = false;
}

bool XRManager::isInitializationComplete() { return L().initialised; }
std::shared_ptr<const XRLoader> XRManager::activeLoader() { return L().active; }
bool XRManager::isDeviceActive() { return L().active != nullptr && L().enabled; }
bool XRManager::enabled() { return L().enabled; }
void XRManager::SetEnabled(bool enabled) { L().enabled = enabled; }
void XRManager::Reset() { L() = LoaderState{}; }

} // namespace Engine
