/*
 * Carries a spoken teleport command from the grammar to a raised scene event. Awake teaches the
 * grammar the place names, injection supplies the unlock record and the subtitles, and the enable
 * callbacks add and remove the one listener. That listener finds the place, checks that it is
 * unlocked, sets the transition and raises the event. Every early exit leaves the command
 * unconsumed.
 */
#include "game/voice/teleport/VoiceSceneTeleportHandler.h"

#include "engine/base/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/ComponentTypes.h"
#include "game/voice/SuccessfulVoiceEvent.h"
#include "game/voice/intents/TeleportSceneWord.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/core/dispatch/EntityEventsNonGeneric.h"
#include "packages/scene/platforms/PlatformSpecificObject.h"

namespace Verrin::WildWeave::Voice {

using ::Verrin::Entities::Entity;
using ::Verrin::Entities::Events::EntityEvents;
using ::Verrin::Entities::Events::EntityEventsNonGeneric;

VoiceSceneTeleportHandler::VoiceSceneTeleportHandler() {
    // The static makes the registration run once, at the first construction; the comma expression
    // only gives it a bool to initialise.
    static const bool registered =
        (Engine::ComponentTypes::Register<VoiceSceneTeleportHandler>(&VoiceSceneTeleportHandler::CopyFields), true);
    (void)registered;
}

// Inside a destructor the call reaches this class's OnDisable, not an override in a subclass. It
// returns at once when nothing is registered.
VoiceSceneTeleportHandler::~VoiceSceneTeleportHandler() { OnDisable(); }

// Copies editor data only. A copied _listening of true would make the new component's OnEnable
// return without registering. The copied places still share their generators.
void VoiceSceneTeleportHandler::CopyFields(const VoiceSceneTeleportHandler& from, VoiceSceneTeleportHandler& to) {
    to._teleportScenes = from._teleportScenes;
    to._notUnlockedText = from._notUnlockedText;
    to._textDuration = from._textDuration;
}

void VoiceSceneTeleportHandler::InjectMembers(Engine::DI::Injector& in) {
    in(_progressionSaveData);
    in(_subtitles);
    // Reaches the places held now; a list set later is not injected by this call.
    for (VoiceTeleportScene& scene : _teleportScenes) scene.InjectMembers(in);
}

void VoiceSceneTeleportHandler::Awake() {
    WW_ASSERT_MAIN_THREAD("VoiceSceneTeleportHandler::Awake");
    // Nothing here catches: a name that cannot be registered ends the registration, and the engine logs it.
    for (const VoiceTeleportScene& scene : _teleportScenes) {
        // Every entry is registered whatever its platforms, as the platform is checked only in
        // FindTeleportScene. A place "Ruins" with the synonym "old ruins" gives the pairs
        // Ruins/Ruins and Ruins/old ruins.
        Intents::TeleportSceneWord::RegisterSynonym(scene.SceneName(), scene.SceneName());
        for (const std::string& synonym : scene.Synonyms()) Intents::TeleportSceneWord::RegisterSynonym(scene.SceneName(), synonym);
    }
}

void VoiceSceneTeleportHandler::OnEnable() {
    // A second enable without a disable between them must not add the listener twice.
    if (_listening) return;
    _listening = true;
    EntityEvents::Implement<&VoiceSceneTeleportHandler::OnTeleportVoiceEvent>(this, TeleportOrder);
}

void VoiceSceneTeleportHandler::OnDisable() {
    if (!_listening) return;
    _listening = false;
    EntityEvents::Unimplement<&VoiceSceneTeleportHandler::OnTeleportVoiceEvent>(this);
}

// The result points into _teleportScenes, so replacing the list invalidates it.
const VoiceTeleportScene* VoiceSceneTeleportHandler::FindTeleportScene(const std::string& location) const {
    const Platform platform = PlatformSpecificObject::CurrentPlatform();
    for (const VoiceTeleportScene& scene : _teleportScenes)
        if (scene.SceneName() == location && scene.Platforms().Includes(platform)) return &scene;
    return nullptr;
}

void VoiceSceneTeleportHandler::OnTeleportVoiceEvent(TeleportVoiceEvent& voiceEvent) {
    if (voiceEvent.Location.empty()) return;
    const VoiceTeleportScene* scene = FindTeleportScene(voiceEvent.Location);
    if (scene == nullptr) return;

    // Checked only once a place is found, so an unknown location passes quietly even before
    // injection.
    if (_progressionSaveData == nullptr) throw Engine::NullReferenceException("The scene teleport handler was not injected.");
    if (!_progressionSaveData->IsUnlocked(scene->SceneProgression())) {
        if (UI::ISubtitles* subtitles = _subtitles.Get()) subtitles->Add(_notUnlockedText, _textDuration);
        return;
    }

    // Read once and kept: another read would run the generator again and could give an event
    // without the effect set below.
    const SceneEventBox sceneEvent = scene->SceneEvent();
    if (ISceneEvent* loading = sceneEvent.SceneEvent()) loading->SetTeleportEffect(TeleportEffectType::InAndOut);
    // Only a delivered event may count as the command carried out.
    if (!sceneEvent.HasValue() || !EntityEventsNonGeneric::TryInvoke(sceneEvent.Box(), Entity::Null, Entity::Null)) {
        Engine::Log::Error("The place '" + voiceEvent.Location + "' has no scene event that can be raised (" +
                               (sceneEvent.HasValue() ? Engine::TypeRegistry::FullName(sceneEvent.Box().Type()) : std::string("none")) +
                               "); the player stays.",
                           this);
        return;
    }
    SuccessfulVoiceEventExtensions::Successful(voiceEvent);
    EntityEvents::Consume(voiceEvent);
}

} // namespace Verrin::WildWeave::Voice
