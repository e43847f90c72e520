#pragma once
// "this other one": a this-command aimed at an entity the player named with the other-word becomes
// an and-this on that entity. While enabled it hears ThisVoiceEvent on every entity (After band, order
// 0); when the target's PrevTargetLabelComponent lists otherSpecifier among its specifiers (exact
// comparison), AndThisVoiceEvent is raised on the target from no source. Main thread only.
#include <cstdint>
#include <string>

#include "engine/scene/SceneComponent.h"
#include "game/voice/QuestionVoiceEvents.h"
#include "packages/entities/core/Entity.h"

namespace Verrin::WildWeave::Voice {

class ThisOtherVoiceEventHandler : public Engine::SceneComponent {
public:
    static constexpr int32_t Order = 0;

    ThisOtherVoiceEventHandler() = default;
    ThisOtherVoiceEventHandler(const ThisOtherVoiceEventHandler& other)
        : Engine::SceneComponent(other), _otherSpecifier(other._otherSpecifier) {}
    ~ThisOtherVoiceEventHandler() override { StopListening(); }

    const std::string& OtherSpecifier() const noexcept { return _otherSpecifier; }
    // Editor data.
    void SetOtherSpecifier(std::string value) { _otherSpecifier = std::move(value); }

protected:
    void OnEnable() override;
    void OnDisable() override { StopListening(); }

private:
    void StopListening();
    void OnThis(ThisVoiceEvent& entityEvent, ::Verrin::Entities::Entity target);

    std::string _otherSpecifier = "other";
};

} // namespace Verrin::WildWeave::Voice
