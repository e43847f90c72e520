#pragma once
// Puts up the start room's tutorial poster when it wakes: the first entry whose Level is the level of
// the dungeon scene event bound in the scene's container and whose PlatformMask includes the current
// platform, made through the injecting container (so the poster's own fields are injected) at this
// object's position and rotation, under it. Without a scene event, or with no matching entry or an
// entry without a template, nothing is made. Namespace Verrin::WildWeave::TESSERA. Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/di/DiContainer.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/SceneObject.h"
#include "game/flow/events/SceneEvents.h"
#include "packages/scene/platforms/Platform.h"

namespace Verrin::WildWeave::TESSERA {

class StartRoomTutorialPoster final : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    struct TutorialPosters {
        Engine::Handle<Engine::ObjectTemplate> Poster;
        int32_t Level = 0;
        ::Verrin::WildWeave::PlatformMask PlatformMask;
    };

    StartRoomTutorialPoster();
    StartRoomTutorialPoster(const StartRoomTutorialPoster& other);
    static void CopyFields(const StartRoomTutorialPoster& from, StartRoomTutorialPoster& to) { to._tutorialPosters = from._tutorialPosters; }

    void InjectMembers(Engine::DI::Injector& in) override;

    // The poster put up, or null.
    Engine::SceneObject* ShownPoster() const noexcept { return _shownPoster.Get(); }

    // Editor data.
    std::vector<TutorialPosters> _tutorialPosters;

protected:
    void Awake() override;

private:
    void Construct(Engine::DI::DiContainer& container);

    std::weak_ptr<Engine::DI::DiContainer> _instantiator;
    std::optional<::Verrin::WildWeave::LoadDungeonSceneEvent> _dungeonSceneEvent;
    Engine::Handle<Engine::SceneObject> _shownPoster;
};

} // namespace Verrin::WildWeave::TESSERA
