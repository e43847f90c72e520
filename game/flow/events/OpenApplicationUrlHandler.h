#pragma once
// Opens links: on OpenApplicationUrlEvent (any entity, After band, order 0, while enabled) it raises
// ExternalApplicationOpenedEvent on the null entity, then at the next timer update, even while paused,
// hands the address to the platform's link opener (which refuses what is not a safe address, logged).
// Main thread only.
#include "engine/scene/SceneComponent.h"
#include "game/concepts/events/OpenApplicationUrlEvent.h"

namespace Verrin::WildWeave {

class OpenApplicationUrlHandler : public Engine::SceneComponent {
protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnOpenApplicationUrl(::WildWeave::OpenApplicationUrlEvent& entityEvent);
};

} // namespace Verrin::WildWeave
