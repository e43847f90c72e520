#pragma once
// "what else": the question the skull answered last, asked again. The skull's tip handlers keep the
// question they answered, and its target, as WhatElseVoiceEvent::LastEvent on their entity, the one
// of this component's scene object. While enabled it hears WhatElseVoiceEvent on every entity (After
// band, order 0): when the entity carries a LastEvent that is at most maxTimeSinceEvent seconds old
// (scaled time since the scene was loaded), its question is raised again on its target from no
// source, by run-time type. An older one, or none, does nothing. Main thread only.
#include <cstdint>

#include "engine/scene/SceneComponent.h"
#include "game/voice/QuestionVoiceEvents.h"
#include "packages/common/wiring/WiredComponent.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/proxies/EntityProxy.h"

namespace Verrin::WildWeave::Voice {

class WhatElseVoiceEventHandler : public Common::WiredComponent<WhatElseVoiceEventHandler> {
public:
    static constexpr int32_t Order = 0;
    static constexpr auto Wiring() {
        return Common::WireFields(Common::GetComponentAttribute(&WhatElseVoiceEventHandler::_entity));
    }

    WhatElseVoiceEventHandler() = default;
    WhatElseVoiceEventHandler(const WhatElseVoiceEventHandler& other)
        : Common::WiredComponent<WhatElseVoiceEventHandler>(other), _maxTimeSinceEvent(other._maxTimeSinceEvent) {}
    ~WhatElseVoiceEventHandler() override { StopListening(); }

    float MaxTimeSinceEvent() const noexcept { return _maxTimeSinceEvent; }
    // Editor data.
    void SetMaxTimeSinceEvent(float seconds) noexcept { _maxTimeSinceEvent = seconds; }
    ::Verrin::Entities::Entity Entity() const noexcept { return _entity; }

protected:
    void OnEnable() override;
    void OnDisable() override { StopListening(); }

private:
    void StopListening();
    void OnWhatElse(WhatElseVoiceEvent& entityEvent);

    float _maxTimeSinceEvent = 20.0f;
    ::Verrin::Entities::Entity _entity;
};

} // namespace Verrin::WildWeave::Voice
