#pragma once
// The scene-event types this program knows by run-time type: for each, how a boxed event is read as
// ISceneEvent and how it is bound into a container under its own type. Filled by
// LoadSceneEventsInitializer (Register), read by SceneTransitionManager. Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "engine/base/TypeId.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/TypeRegistry.h"
#include "engine/di/DiContainer.h"
#include "game/flow/events/ISceneEvent.h"
#include "packages/entities/core/BoxedValue.h"
#include "packages/entities/core/dispatch/EntityEvents.h"

namespace Verrin::WildWeave {

class SceneEventTypes {
public:
    SceneEventTypes() = delete;

    struct Entry {
        Engine::TypeId Type;
        // The boxed event as a scene event (the box's own value).
        ISceneEvent& (*AsSceneEvent)(const Verrin::Entities::BoxedValue& entityEvent);
        // Binds a copy of the boxed event under its own type and as ISceneEvent.
        void (*BindInto)(Engine::DI::DiContainer& container, const Verrin::Entities::BoxedValue& entityEvent);
    };

    // Enters T for dispatch by run-time type (EntityEvents::InitializeNonGenericType), names it in the
    // type registry ("Verrin.WildWeave.<name>", for tables stored as data) and lists it here. A second
    // call for a type changes nothing.
    template <class T>
    static void Register(const std::string& name) {
        static_assert(std::is_base_of_v<ISceneEvent, T>, "a scene event implements ISceneEvent");
        Verrin::Entities::Events::EntityEvents::InitializeNonGenericType<T>();
        if (!Engine::TypeRegistry::IsRegistered(Engine::TypeId::Of<T>()))
            Engine::TypeBuilder<T>("Verrin.WildWeave." + name, "WildWeave").Factory().Register();
        if (Find(Engine::TypeId::Of<T>()) != nullptr) return;
        Entries().push_back(Entry{
            Engine::TypeId::Of<T>(),
            [](const Verrin::Entities::BoxedValue& box) -> ISceneEvent& { return box.Get<T>(); },
            [](Engine::DI::DiContainer& container, const Verrin::Entities::BoxedValue& box) {
                const T& sceneEvent = box.Get<T>();
                container.Bind<T>().FromInstance(T(sceneEvent));
                container.Bind<ISceneEvent>().FromInstance(std::shared_ptr<ISceneEvent>(std::make_shared<T>(sceneEvent)));
            }});
    }

    // Null for a type never registered.
    static const Entry* Find(Engine::TypeId type) noexcept;
    static const std::vector<Entry>& All() noexcept { return Entries(); }

private:
    static std::vector<Entry>& Entries() noexcept;
};

} // namespace Verrin::WildWeave
