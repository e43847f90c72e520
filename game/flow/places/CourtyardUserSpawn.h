#pragma once
// Where the player arrives in the courtyard, decided once as it is created (after injection, before
// the scene's first frame). The scene's spawn points (UserSpawnPoint) start disabled; enabling one
// places the player there. In order:
//   1. the first area loader whose event is of exactly the type of the event that requested the
//      courtyard (CourtyardAreaEventContainer) runs its load event;
//   2. else the first scene entry whose scene name equals the scene left (LastScene), letter case
//      aside, runs its load-in event;
//   3. else the default spawn point is enabled.
// The load events are editor-wired (typically enabling the mural's or the dynamic spawn point); one that
// throws is logged and the rest of its list still runs. Without a default spawn point step 3 logs an
// error. Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Delegate.h"
#include "engine/core/Handle.h"
#include "engine/di/Injector.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "game/flow/events/CourtyardAreaEventContainer.h"
#include "game/flow/events/LastScene.h"
#include "game/user/UserSpawnPoint.h"
#include "packages/entities/core/BoxedValue.h"

namespace Verrin::WildWeave {

class CourtyardUserSpawn : public Engine::SceneComponent, public Engine::IInjectableComponent {
    friend void RegisterFlowPlacesFieldTables();
public:
    // An editor-bound event: its callbacks, run in order.
    using EditorEvent = std::vector<Engine::Action>;

    struct SceneTransitionObject {
        std::string LastScene;
        EditorEvent LoadInEvent;
    };
    struct EventSpawnPointLoader {
        // A value of the scene-event type this entry answers.
        Verrin::Entities::BoxedValue SceneEvent;
        EditorEvent LoadEvent;
    };

    void InjectMembers(Engine::DI::Injector& in) override {
        in.Optional(_lastScene);
        in.Optional(_courtyardAreaEventContainer);
    }

    // Editor data, set before the component is created.
    void SetSpawnPoints(User::UserSpawnPoint* defaultSpawnPoint, User::UserSpawnPoint* muralSpawnPoint,
                        User::UserSpawnPoint* dynamicSpawnPoint) {
        _defaultSpawnPoint = defaultSpawnPoint;
        _muralSpawnPoint = muralSpawnPoint;
        _dynamicSpawnPoint = dynamicSpawnPoint;
    }
    void SetSceneTransitions(std::vector<SceneTransitionObject> sceneTransitions) {
        _sceneTransitions = std::move(sceneTransitions);
    }
    void SetCourtyardSpawnPointLoaders(std::vector<EventSpawnPointLoader> loaders) {
        _courtyardSpawnPointLoaders = std::move(loaders);
    }

protected:
    void Awake() override;

private:
    void Invoke(const EditorEvent& editorEvent) const;

    Engine::Handle<User::UserSpawnPoint> _defaultSpawnPoint;
    Engine::Handle<User::UserSpawnPoint> _muralSpawnPoint;
    Engine::Handle<User::UserSpawnPoint> _dynamicSpawnPoint;
    std::vector<SceneTransitionObject> _sceneTransitions;
    std::vector<EventSpawnPointLoader> _courtyardSpawnPointLoaders;
    std::shared_ptr<LastScene> _lastScene;
    std::shared_ptr<CourtyardAreaEventContainer> _courtyardAreaEventContainer;
};

} // namespace Verrin::WildWeave
