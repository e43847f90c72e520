/*
 * Passes the settings of each gained magic effect on to the injected held magic; the subscription
 * lives from enable to disable, and the handler checks both of its references before it changes
 * anything.
 */
#include "game/magic/effects/MagicEffectManager.h"

#include "engine/core/Log.h"
#include "packages/entities/core/dispatch/EntityEvents.h"

namespace WildWeave {

using Verrin::Entities::Events::EntityEvents;

MagicEffectManager::~MagicEffectManager() { EntityEvents::UnsubscribeFrom<&MagicEffectManager::OnMagicEffectGained>(this); }

// Optional, so a scene that binds no held magic can still inject this component;
// OnMagicEffectGained then meets the null.
void MagicEffectManager::InjectMembers(Engine::DI::Injector& in) { in.Optional(_wildWeave); }

void MagicEffectManager::OnEnable() {
    EntityEvents::SubscribeTo<&MagicEffectManager::OnMagicEffectGained>(this, ListenerOrder);
}

void MagicEffectManager::OnDisable() { EntityEvents::UnsubscribeFrom<&MagicEffectManager::OnMagicEffectGained>(this); }

void MagicEffectManager::OnMagicEffectGained(MagicEffectGainedEvent& gainedEvent) {
    // Checked before the held magic, so an event without settings logs only this warning even when
    // the held magic is missing too.
    WildWeaveSettings* settings = gainedEvent.WildWeaveSettings.Get();
    if (settings == nullptr) {
        Engine::Log::Warning("A magic effect was gained without booster settings; the magic keeps its look.", this);
        return;
    }
    WildWeaveBehavior* wildWeave = _wildWeave.Get();
    if (wildWeave == nullptr) {
        Engine::Log::Warning("A magic effect was gained in a scene without held magic; nothing takes its look.", this);
        return;
    }
    wildWeave->SetBoosterForcePushSettings(settings, true);
}

} // namespace WildWeave
