#pragma once
// The one way to ask for a camera shake: invoke it on any entity, or on none. Shakes are never
// cancelled; each runs for its Duration.
#include <utility>

#include "game/user/CameraShakeEffectSettings.h"

namespace Verrin::WildWeave::User {

struct CameraShakeEvent {
    ::Verrin::WildWeave::User::CameraShakeEffectSettings CameraShakeEffectSettings;

    CameraShakeEvent() = default;
    explicit CameraShakeEvent(::Verrin::WildWeave::User::CameraShakeEffectSettings settings)
        : CameraShakeEffectSettings(std::move(settings)) {}
};

} // namespace Verrin::WildWeave::User
