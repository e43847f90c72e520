/*
 * Fixtures derive from DamageScene, which builds a container and an inactive object for the user,
 * and count what happened through EventRecorder. A test adds its components with AddInjected, then
 * calls Wake, which activates the object and keeps its entity for SetHealth. Frames then steps the
 * loop by hand, so a test decides how much time passes. Recorders copy events as they are raised,
 * and tests read the entries afterwards.
 */
#pragma once
// A user scene for the damage tests: the user's entity object (inactive until Wake), a manual clock,
// and a recorder of entity events of one type.
#include <memory>
#include <vector>

#include "engine/di/DiContainer.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/ManualClock.h"
#include "engine/scene/Time.h"
#include "game/damage/types/HealthComponent.h"
#include "game/user/testing/UserTestScene.h"
#include "packages/entities/Entities.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"
#include "packages/rendering/EyeVignette.h"

namespace Verrin::WildWeave::Damage::Tests {

template <class TEvent>
class EventRecorder {
public:
    struct Entry {
        TEvent event;
        ::Verrin::Entities::Entity target, source;
    };
    EventRecorder() {
        ::Verrin::Entities::Events::EntityEvents::SubscribeTo<TEvent>(
            Engine::Delegate<void(TEvent&, ::Verrin::Entities::Entity, ::Verrin::Entities::Entity)>::FromLambda(
                this, [this](TEvent& e, ::Verrin::Entities::Entity target, ::Verrin::Entities::Entity source) {
                    entries.push_back({e, target, source});
                }));
    }
    ~EventRecorder() { ::Verrin::Entities::Events::EntityEvents::ClearListeners<TEvent>(); }
    // The listener captures this, so a copy would record nothing of its own, yet its destructor
    // would clear the listeners for TEvent.
    EventRecorder(const EventRecorder&) = delete;
    EventRecorder& operator=(const EventRecorder&) = delete;

    std::size_t Count() const { return entries.size(); }
    std::vector<Entry> entries;
};

class DamageScene : public WildWeave::Tests::UserScene {
protected:
    void SetUp() override {
        UserScene::SetUp();
        Engine::Time::SetClock(std::make_shared<Engine::ManualClock>());
        Rendering::EyeVignette::Reset();
        container = Engine::DI::DiContainer::Create();
        container->Bind<Scene::User::IUserInfo>().FromInstance(std::static_pointer_cast<Scene::User::IUserInfo>(user));
        userObject = EntityObject("User Entity");
    }
    void TearDown() override {
        Rendering::EyeVignette::Reset();
        UserScene::TearDown();
    }

    template <class T>
    T* AddInjected() {
        T* component = userObject->AddComponent<T>();
        // Injected while the object is still inactive, so call this before Wake if the component
        // needs its services on waking.
        container->Inject(*component);
        return component;
    }
    ::Verrin::Entities::Entity Wake() {
        userObject->SetActive(true);
        ::Verrin::Entities::TryGetEntity(*userObject, userEntity);
        return userEntity;
    }
    // Needs Wake first: until then userEntity is the default-made entity.
    void SetHealth(float value) { ::WildWeave::HealthComponentExtensions::SetHealth(userEntity, value); }
    // The default step makes 50 frames a second, so Frames(30) is 0.6 s.
    static void Frames(int n, float delta = 0.02f) {
        for (int i = 0; i < n; ++i) Engine::FrameLoop::Step(delta);
    }

    std::shared_ptr<Engine::DI::DiContainer> container;
    Engine::SceneObject* userObject = nullptr;
    ::Verrin::Entities::Entity userEntity;
};

} // namespace Verrin::WildWeave::Damage::Tests
