#pragma once
// The spoken menu commands. While enabled it hears MenuVoiceEvent on every entity (After band, order
// 0) and raises MenuOptionEvent with the same option, then SuccessfulVoiceEvent, both with no target.
// Main thread only.
#include <cstdint>

#include "engine/scene/SceneComponent.h"
#include "game/voice/MenuVoiceEvent.h"

namespace Verrin::WildWeave::Voice {

class MenuVoiceEventHandler : public Engine::SceneComponent {
public:
    static constexpr int32_t Order = 0;

    MenuVoiceEventHandler() = default;
    MenuVoiceEventHandler(const MenuVoiceEventHandler& other) : Engine::SceneComponent(other) {}
    ~MenuVoiceEventHandler() override { StopListening(); }

protected:
    void OnEnable() override;
    void OnDisable() override { StopListening(); }

private:
    void StopListening();
    void OnMenuVoiceEvent(MenuVoiceEvent& entityEvent);
};

} // namespace Verrin::WildWeave::Voice
