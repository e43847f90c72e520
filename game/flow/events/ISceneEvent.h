#pragma once
// The contract of a scene event: an entity event that asks for a change of scene. Each destination is
// an event type of its own (SceneEvents.h); SceneTransitionManager maps the types to scenes. A type
// that does not store its teleport effect reads InAndOut and ignores writes.
#include "engine/base/TypeId.h"
#include "game/flow/events/TeleportEffectType.h"

namespace Verrin::WildWeave {

class ISceneEvent {
public:
    virtual ~ISceneEvent() = default;

    // The event's own type.
    virtual Engine::TypeId EventType() const noexcept = 0;

    virtual TeleportEffectType TeleportEffect() const { return TeleportEffectType::InAndOut; }
    virtual void SetTeleportEffect(TeleportEffectType) {}

protected:
    ISceneEvent() = default;
    ISceneEvent(const ISceneEvent&) = default;
    ISceneEvent& operator=(const ISceneEvent&) = default;
};

// The base of a scene event T that stores its effect (None in the default value).
template <class T>
class StoredTeleportEffectSceneEvent : public ISceneEvent {
public:
    Engine::TypeId EventType() const noexcept override { return Engine::TypeId::Of<T>(); }
    TeleportEffectType TeleportEffect() const override { return _teleportEffect; }
    void SetTeleportEffect(TeleportEffectType value) override { _teleportEffect = value; }

protected:
    StoredTeleportEffectSceneEvent() = default;
    explicit StoredTeleportEffectSceneEvent(TeleportEffectType teleportEffect) : _teleportEffect(teleportEffect) {}

private:
    TeleportEffectType _teleportEffect = TeleportEffectType::None;
};

} // namespace Verrin::WildWeave
