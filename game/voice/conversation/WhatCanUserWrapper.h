#pragma once
// A question about what the player's own body can do or say becomes the question about the player.
// While enabled it hears WhatCanThisDoVoiceEvent and WhatCanThisSayVoiceEvent on the user's entity
// (After band, order -10): it consumes the question (no later After listener hears it) and raises
// WhatCanIDoVoiceEvent or WhatCanISayVoiceEvent with no target and no source. The user's entity is
// the one injected when it is enabled; without one it hears nothing (logged). Main thread only.
#include <cstdint>
#include <memory>

#include "engine/di/Injector.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "game/voice/QuestionVoiceEvents.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/hierarchy/UserEntities.h"

namespace Verrin::WildWeave::Voice {

class WhatCanUserWrapper : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    static constexpr int32_t Order = -10;

    WhatCanUserWrapper() = default;
    WhatCanUserWrapper(const WhatCanUserWrapper& other) : Engine::SceneComponent(other) {}
    ~WhatCanUserWrapper() override { StopListening(); }

    void InjectMembers(Engine::DI::Injector& in) override { in(_userEntities); }
    void SetServices(std::shared_ptr<::Verrin::Entities::UserEntities> userEntities) {
        _userEntities = std::move(userEntities);
    }

protected:
    void OnEnable() override;
    void OnDisable() override { StopListening(); }

private:
    void StopListening();
    void OnWhatCanThisDo(WhatCanThisDoVoiceEvent& entityEvent);
    void OnWhatCanThisSay(WhatCanThisSayVoiceEvent& entityEvent);

    std::shared_ptr<::Verrin::Entities::UserEntities> _userEntities;
    // The entity listened to since the last enable.
    ::Verrin::Entities::Entity _listeningEntity;
};

} // namespace Verrin::WildWeave::Voice
