/*
 * Builds the actions behind the tab's buttons; each is returned as a function and does its work,
 * mostly by raising global events, when called.
 */
#include "game/menu/settings/tabs/MiscSettings.h"

#include "game/concepts/events/OpenApplicationUrlEvent.h"
#include "game/flow/events/SceneEvents.h"
#include "game/tower-services/debug/DebugEvents.h"
#include "packages/entities/core/dispatch/EntityEvents.h"

namespace Verrin::Menu::Settings {

using Entities::Events::EntityEvents;

std::function<void()> MiscSettings::RestartTutorial() const {
    // Captures the record's shared pointer, not this, so the action stays valid after the tab
    // object is gone.
    return [tutorial = _iOSTutorialSaveData] {
        if (tutorial) tutorial->Reset();
        WildWeave::LoadTowerSceneEvent load;
        load.SetTeleportEffect(WildWeave::TeleportEffectType::None);
        EntityEvents::Invoke(load);
    };
}

std::function<void()> MiscSettings::OpenPrivacyPolicy() const {
    // The address is copied now, so the action keeps its own text.
    const std::string address = _addresses ? _addresses->PrivacyPolicy : std::string();
    return [address] {
        if (!address.empty()) EntityEvents::Invoke(::WildWeave::OpenApplicationUrlEvent{address});
    };
}

std::function<void()> MiscSettings::ResetProgress() const {
    return [] { EntityEvents::Invoke(::WildWeave::TowerServices::ResetProgressEvent{}); };
}

} // namespace Verrin::Menu::Settings
