#pragma once
// "give me this": hands the spoken command on to a list of magic commands, in order, until one is
// taken. While enabled it implements GiveMeThisVoiceEvent (During band, order 0, every target). For
// each command of the list: a configurable one is configured from the give-me-this event's intent
// (what it wrote stays in the command until the next configuration), then it is raised on the same
// target from the same source, at once (nested in this dispatch); the first command that is raised and
// consumed ends the walk. The give-me-this event itself is never consumed: each command's handler
// reports its own success or the target's immunity. Main thread only.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/scene/SceneComponent.h"
#include "game/voice/GiveMeThisVoiceEvent.h"
#include "game/voice/dispatch/VoiceEventInstance.h"
#include "packages/entities/core/Entity.h"

namespace Verrin::WildWeave::Voice {

class GiveMeThisVoiceEventHandler : public Engine::SceneComponent {
public:
    static constexpr int32_t GiveMeThisOrder = 0;

    GiveMeThisVoiceEventHandler();
    // Also freed without its disable callback (an engine reset): no listener may stay.
    ~GiveMeThisVoiceEventHandler() override;
    static void CopyFields(const GiveMeThisVoiceEventHandler& from, GiveMeThisVoiceEventHandler& to);

    // Editor data: the commands in the order they are tried, each an event value with its preset
    // fields. Only magic commands belong here: ArgumentException for any other (or a missing one).
    void SetMagicCommands(std::vector<std::shared_ptr<VoiceEventInstance>> magicCommands);
    const std::vector<std::shared_ptr<VoiceEventInstance>>& MagicCommands() const noexcept { return _magicCommands; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnGiveMeThisVoiceEvent(GiveMeThisVoiceEvent& voiceEvent, ::Verrin::Entities::Entity target,
                                ::Verrin::Entities::Entity source);

    std::vector<std::shared_ptr<VoiceEventInstance>> _magicCommands;
    bool _listening = false;
};

} // namespace Verrin::WildWeave::Voice
