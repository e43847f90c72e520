/*
 * Tells whether speech can get through to the game now, and switches push-to-talk for the
 * terminal. The state of push-to-talk is the component on the player's entity and nothing is
 * remembered here, so a hold begun elsewhere is seen, and released, just the same. The scene's
 * objects are looked up again on each call.
 */
#include "apps/wild-weave/composition/TerminalVoice.h"

#include <algorithm>
#include <memory>

#include "engine/audio/Microphone.h"
#include "engine/di/DiContainer.h"
#include "engine/runtime/GameRuntime.h"
#include "engine/scene/SceneManager.h"
#include "game/speech/SpeechMicInput.h"
#include "game/speech/VoskSpeech.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/hierarchy/UserEntities.h"
#include "packages/speech/VoiceUserComponents.h"

namespace WildWeave {

namespace {

// Without an active scene or its UserEntities this is the null entity, which callers check before
// touching components.
Verrin::Entities::Entity Player() {
    Engine::DI::DiContainer* scene = Engine::GameRuntime::ActiveSceneContainer();
    const auto users = scene != nullptr ? scene->TryResolve<Verrin::Entities::UserEntities>() : nullptr;
    return users != nullptr ? users->User : Verrin::Entities::Entity::Null;
}

const Verrin::WildWeave::Speech::SpeechMicInput* Gate() {
    const auto gates = Engine::SceneManager::FindObjectsOfType<Verrin::WildWeave::Speech::SpeechMicInput>();
    return gates.empty() ? nullptr : gates.front();
}

// A null player counts as not holding, and is ruled out before its components are asked for.
bool PushToTalkHeld(Verrin::Entities::Entity player) {
    return !player.IsNull() && player.Has<Verrin::Speech::PushToTalkActiveComponent>();
}

} // namespace

bool GameListensTo(const std::string& microphone) {
    if (!Engine::Microphone::IsRecording(microphone)) return false;
    const auto speech = Engine::SceneManager::FindObjectsOfType<Verrin::WildWeave::Speech::VoskSpeech>();
    // One recogniser with a model is enough; with no recogniser at all, any_of is false and the
    // game does not listen.
    if (!std::ranges::any_of(speech, [](const Verrin::WildWeave::Speech::VoskSpeech* vosk) { return vosk->HasModel(); }))
        return false;
    const Verrin::WildWeave::Speech::SpeechMicInput* gate = Gate();
    // The player is looked up only when the gate uses push-to-talk. Without a gate the answer is
    // false, however well the device records.
    return gate != nullptr && (!gate->UsePushToTalk() || PushToTalkHeld(Player()));
}

std::string TogglePushToTalk() {
    const Verrin::Entities::Entity player = Player();
    if (player.IsNull()) return "there is no player to talk";
    const Verrin::WildWeave::Speech::SpeechMicInput* gate = Gate();
    // Where the gate does not use push-to-talk the component is still switched, and the note tells
    // the user that the gate does not wait for it.
    const std::string note = gate != nullptr && gate->UsePushToTalk() ? "" : " (the voice gate opens by loudness here)";
    if (PushToTalkHeld(player)) {
        player.Remove<Verrin::Speech::PushToTalkActiveComponent>();
        return "push-to-talk released" + note;
    }
    player.Set(Verrin::Speech::PushToTalkActiveComponent{});
    return "push-to-talk held: type \"talk\" again to release it" + note;
}

std::string ResolvedTargetLine(const Verrin::WildWeave::Voice::VoiceTargetResolvedEvent& resolved) {
    // Null and World are told apart first, as they get words of their own; any other entity prints
    // its ToString(). The label is optional and read only when present.
    const std::string what = resolved.Target.IsNull() ? "nothing" : resolved.Target == Verrin::Entities::Entity::World ? "the world" : resolved.Target.ToString();
    return "voice target: " + what + (resolved.Label ? " (said \"" + *resolved.Label + "\")" : "");
}

} // namespace WildWeave
