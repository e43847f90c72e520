#pragma once
// The talking skull, as far as it is built yet: the scene component that takes the scene's skull-voice
// settings by injection (required: a scene with a skull binds them, BonewickAudioSettingsInstaller), and
// speaks lines given to it (PlayDialog). Its reactions and behaviours come with the skull itself.
// Main thread only.
#include <memory>
#include <optional>

#include "engine/audio/AudioClip.h"
#include "engine/core/Handle.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "game/concepts/features/FeatureReservation.h"
#include "game/concepts/features/FeatureType.h"
#include "game/skull/BonewickAudioSettings.h"
#include "packages/common/math/Range.h"
#include "packages/entities/core/Entity.h"

namespace WildWeave {

class Skull final : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    void InjectMembers(Engine::DI::Injector& in) override;

    const BonewickAudioSettings& audioSettings() const noexcept { return _bonewickAudioSettings; }

    // Asks the skull to speak the clip: false for a missing clip, and while an uninterruptible line is
    // still playing unless this one is forced; otherwise the line plays through the audio source of the
    // skull's object (when it has one) and the answer is true. The time and distance ranges, the feature,
    // the reservation and the audio entity are not used yet: the skull's sleep, mute and feature
    // reservations are not built.
    bool PlayDialog(Engine::AudioClip* clip, bool uninterruptable = false, bool force = false,
                    bool playImmediately = false, std::optional<Verrin::Common::Range> timeRange = std::nullopt,
                    std::optional<Verrin::Common::Range> distanceRange = std::nullopt,
                    const FeatureType* featureType = nullptr,
                    const std::shared_ptr<FeatureReservation>& reservation = nullptr,
                    Verrin::Entities::Entity audioEntity = {});

    // The line spoken last, null before any; whether it is still playing and was uninterruptible.
    Engine::AudioClip* CurrentDialog() const noexcept { return _currentDialog.Get(); }
    bool IsPlayingUninterruptable() const;

private:
    BonewickAudioSettings _bonewickAudioSettings;
    Engine::Handle<Engine::AudioClip> _currentDialog;
    bool _currentUninterruptable = false;
    // Scaled game time when the current line ends.
    double _currentEndsAt = 0;
};

} // namespace WildWeave
