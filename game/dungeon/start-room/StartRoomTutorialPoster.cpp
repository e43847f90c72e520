/*
 * Places one tutorial poster as a child of this object when it wakes, chosen by the dungeon's
 * level and the current platform. Injection must come before Awake, because it supplies both the
 * level and the container that makes the poster.
 */
#include "game/dungeon/start-room/StartRoomTutorialPoster.h"

#include "engine/di/Injector.h"
#include "engine/runtime/ObjectTemplateInstantiator.h"
#include "engine/runtime/TemplatePlacement.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Transform.h"
#include "packages/scene/platforms/PlatformSpecificObject.h"

namespace Verrin::WildWeave::TESSERA {

StartRoomTutorialPoster::StartRoomTutorialPoster() {
    static const bool registered =
        (Engine::ComponentTypes::Register<StartRoomTutorialPoster>(&StartRoomTutorialPoster::CopyFields), true);
    (void)registered;
}

StartRoomTutorialPoster::StartRoomTutorialPoster(const StartRoomTutorialPoster& other)
    : Engine::SceneComponent(other), Engine::IInjectableComponent(other) {
    CopyFields(other, *this);
}

void StartRoomTutorialPoster::InjectMembers(Engine::DI::Injector& in) {
    in.Method(this, &StartRoomTutorialPoster::Construct);
    in.Optional(_dungeonSceneEvent);
}

// Held weakly, so the component does not keep the container alive.
void StartRoomTutorialPoster::Construct(Engine::DI::DiContainer& container) { _instantiator = container.weak_from_this(); }

void StartRoomTutorialPoster::Awake() {
    // The event is an optional injection; without it there is no level to match.
    if (!_dungeonSceneEvent) return;
    const Platform platform = PlatformSpecificObject::CurrentPlatform();
    const TutorialPosters* chosen = nullptr;
    // The first match wins, so the order of the list decides between overlapping platform masks.
    for (const TutorialPosters& entry : _tutorialPosters)
        if (entry.Level == _dungeonSceneEvent->Level && entry.PlatformMask.Includes(platform)) {
            chosen = &entry;
            break;
        }
    if (chosen == nullptr) return;
    const Engine::ObjectTemplate* poster = chosen->Poster.Get();
    // The locked pointer keeps the container alive until the poster has been made.
    const std::shared_ptr<Engine::DI::DiContainer> container = _instantiator.lock();
    if (poster == nullptr || container == nullptr) return;
    Engine::Transform& self = transform();
    _shownPoster = container->InstantiateTemplate<Engine::ObjectTemplateInstantiator>(
        *poster, Engine::TemplatePlacement::At(self.position(), self.rotation(), &self));
}

} // namespace Verrin::WildWeave::TESSERA
