#pragma once
// Turns the spoken "gather" into a forced Gather: while enabled it listens to GatherMagicVoiceEvent
// (After band, order 0, every target) and, unless a During implementer already took the event, raises
// WWPowerVoiceEvent with Gather (every target), which the held magic answers by gathering at both
// hands. Main thread only.
#include "engine/scene/SceneComponent.h"
#include "game/voice/GatherMagicVoiceEvent.h"

namespace WildWeave {

class GatherMagicHandler : public Engine::SceneComponent {
public:
    ~GatherMagicHandler() override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnGatherMagic(Verrin::WildWeave::Voice::GatherMagicVoiceEvent& voiceEvent);

    bool _listening = false;
};

} // namespace WildWeave
