/*
 * Ends the application on either of two triggers: a quit event delivered through the entity event
 * subscription, or a key polled each Update. The subscription lasts from OnEnable to OnDisable,
 * which must name the same method and instance for the removal to match.
 */
#include "game/flow/ApplicationQuit.h"

#include "engine/input/InputDevices.h"
#include "engine/scene/Application.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/scene/user/UserRigManager.h"

namespace Verrin::WildWeave {

using Entities::Events::EntityEvents;

void ApplicationQuit::OnEnable() { EntityEvents::SubscribeTo<&ApplicationQuit::OnQuitGame>(this, 0); }

void ApplicationQuit::OnDisable() { EntityEvents::UnsubscribeFrom<&ApplicationQuit::OnQuitGame>(this); }

void ApplicationQuit::OnQuitGame(Menu::QuitGameEvent&) { Engine::Application::Quit(); }

void ApplicationQuit::Update() {
    const Scene::User::UserRigManager* rigManager = Scene::User::UserRigManager::Instance();
    // The manager is looked up again each frame, so one that appears or goes away later is
    // respected.
    if (rigManager == nullptr || !rigManager->VRModeActive()) return;
    const Engine::Keyboard* keyboard = Engine::Keyboard::current();
    if (keyboard != nullptr && keyboard->key(Engine::Key::Escape).wasPressedThisFrame()) Engine::Application::Quit();
}

} // namespace Verrin::WildWeave
