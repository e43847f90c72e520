#pragma once
// What a named place travels with: a generator of the scene event that loads it, and the event as it
// is raised (held by its run-time type, seen through ISceneEvent).
#include <concepts>
#include <utility>

#include "game/flow/events/ISceneEvent.h"
#include "packages/entities/core/BoxedValue.h"

namespace Engine::DI {
class Injector;
}

namespace Verrin::WildWeave::Voice {

// A scene event of any type. Copies share the one event, so an effect set through one copy is what
// every other raises.
class SceneEventBox {
public:
    SceneEventBox() noexcept = default;

    template <std::derived_from<ISceneEvent> T>
    static SceneEventBox Of(T sceneEvent) {
        SceneEventBox box;
        box._box = ::Verrin::Entities::BoxedValue::Of(std::move(sceneEvent));
        box._view = [](const ::Verrin::Entities::BoxedValue& value) -> ISceneEvent* { return value.TryGet<T>(); };
        return box;
    }

    bool HasValue() const noexcept { return _box.HasValue(); }
    // The event as a scene event; null for an empty box.
    ISceneEvent* SceneEvent() const noexcept { return _view != nullptr ? _view(_box) : nullptr; }
    // The event as it is raised.
    const ::Verrin::Entities::BoxedValue& Box() const noexcept { return _box; }

private:
    ::Verrin::Entities::BoxedValue _box;
    ISceneEvent* (*_view)(const ::Verrin::Entities::BoxedValue&) = nullptr;
};

// Makes the scene event of a place each time the place is asked for it. Editor data, held by
// reference; injected with the handler that lists its place.
class ISceneEventGenerator {
public:
    virtual ~ISceneEventGenerator() = default;

    virtual SceneEventBox Generate() = 0;
    // The container's injection; a generator that needs nothing keeps this.
    virtual void InjectMembers(Engine::DI::Injector&) {}

protected:
    ISceneEventGenerator() = default;
    ISceneEventGenerator(const ISceneEventGenerator&) = default;
    ISceneEventGenerator& operator=(const ISceneEventGenerator&) = default;
};

} // namespace Verrin::WildWeave::Voice
