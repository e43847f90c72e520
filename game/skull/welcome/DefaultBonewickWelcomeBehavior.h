#pragma once
// The welcome of a returning player when nothing else offers one: while enabled it offers itself to the
// BonewickWelcomeManager of its object with priority 0. Triggered, it says one line chosen uniformly at
// random among those whose platform mask holds the current platform, as a sound entity spoken by its
// object's entity; nothing when the skull is speaking or no line is for this platform. Main thread only.
#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/SceneComponent.h"
#include "game/skull/welcome/IWelcomeBehavior.h"
#include "packages/audio/AudioAsset.h"
#include "packages/entities/core/Entity.h"
#include "packages/scene/platforms/Platform.h"

namespace WildWeave {

class BonewickWelcomeManager;

class DefaultBonewickWelcomeBehavior final : public Engine::SceneComponent, public IWelcomeBehavior {
public:
    struct BonewickWelcomes {
        Verrin::WildWeave::PlatformMask PlatformMask;
        Engine::Handle<Verrin::Audio::AudioAsset> WelcomeAudioAsset;
    };

    DefaultBonewickWelcomeBehavior();
    static void CopyFields(const DefaultBonewickWelcomeBehavior& from, DefaultBonewickWelcomeBehavior& to);

    void TriggerWelcomeBehavior() override;

    // Editor data.
    std::vector<BonewickWelcomes> _bonewickWelcomes;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Handle<BonewickWelcomeManager> _bonewickWelcomeManager;
    Verrin::Entities::Entity _entity;
    bool _offered = false;
};

} // namespace WildWeave
