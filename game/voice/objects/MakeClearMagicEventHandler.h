#pragma once
// "Clear the magic": needs no target. While enabled it hears MakeClearMagicVoiceEvent on every entity
// (After band, order 0) and raises ClearMagicEvent{PlayClearMagicEffect = true}, then
// SuccessfulVoiceEvent, both with no target, so the hand magic ends what is active. Main thread only.
#include <cstdint>

#include "engine/scene/SceneComponent.h"
#include "game/voice/ObjectCommandVoiceEvents.h"

namespace Verrin::WildWeave::Voice {

class MakeClearMagicEventHandler : public Engine::SceneComponent {
public:
    static constexpr int32_t Order = 0;

    ~MakeClearMagicEventHandler() override { StopListening(); }

protected:
    void OnEnable() override;
    void OnDisable() override { StopListening(); }

private:
    void StopListening();
    void OnClearMagic(MakeClearMagicVoiceEvent& voiceEvent);
};

} // namespace Verrin::WildWeave::Voice
