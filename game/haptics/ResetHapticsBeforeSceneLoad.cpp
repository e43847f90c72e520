/*
 * Clears running vibration through the injected executor whenever the scene loader announces a
 * load, for as long as the component is enabled.
 */
#include "game/haptics/ResetHapticsBeforeSceneLoad.h"

#include "engine/di/Injector.h"
#include "game/flow/LoadSceneManager.h"

namespace WildWeave {

namespace {
// Subscribing and unsubscribing both build their handler here, from the same method and instance,
// so that the one removed matches the one added.
Verrin::WildWeave::BeforeSceneLoadHandler Handler(ResetHapticsBeforeSceneLoad* self) {
    return Verrin::WildWeave::BeforeSceneLoadHandler::From<&ResetHapticsBeforeSceneLoad::OnBeforeSceneLoad>(self);
}
} // namespace

// Also freed without its disable callback (an engine reset): it must not stay subscribed.
ResetHapticsBeforeSceneLoad::~ResetHapticsBeforeSceneLoad() { OnDisable(); }

void ResetHapticsBeforeSceneLoad::InjectMembers(Engine::DI::Injector& in) { in(_hapticsExecutor); }

void ResetHapticsBeforeSceneLoad::OnEnable() { Verrin::WildWeave::LoadSceneManager::SubscribeBeforeSceneLoadEvent(Handler(this)); }

void ResetHapticsBeforeSceneLoad::OnDisable() {
    Verrin::WildWeave::LoadSceneManager::UnsubscribeBeforeSceneLoadEvent(Handler(this));
}

// The scene name is ignored, since the reset is the same for any scene. Without an injected
// executor the event does nothing.
void ResetHapticsBeforeSceneLoad::OnBeforeSceneLoad(const std::string&) {
    if (_hapticsExecutor != nullptr) _hapticsExecutor->ResetHaptics(Verrin::Input::InputSource::Any);
}

} // namespace WildWeave
