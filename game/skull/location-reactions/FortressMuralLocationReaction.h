#pragma once
// Chooses the fortress-mural location's line by the player's progress on the mural: as it is enabled,
// the last entry of _muralReactions (in ascending MinLevel) whose MinLevel is not above the mural's last
// incomplete level becomes the line of the SkullLocationReaction on the same object (wired at
// creation); with no such entry the location keeps its line. The level record is injected. Main thread
// only.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/runtime/IInjectableComponent.h"
#include "game/mural/types/LevelProgressionSaveData.h"
#include "game/mural/types/MuralSO.h"
#include "game/skull/location-reactions/SkullLocationReaction.h"
#include "packages/audio/AudioAsset.h"
#include "packages/common/wiring/WiredComponent.h"

namespace WildWeave {

class FortressMuralLocationReaction final : public Verrin::Common::WiredComponent<FortressMuralLocationReaction>,
                                            public Engine::IInjectableComponent {
public:
    struct MuralReaction {
        int32_t MinLevel = 0;
        Engine::Handle<Verrin::Audio::AudioAsset> Reaction;
    };

    static constexpr auto Wiring() {
        return Verrin::Common::WireFields(Verrin::Common::GetComponentAttribute(&FortressMuralLocationReaction::_locationReaction));
    }

    FortressMuralLocationReaction();
    static void CopyFields(const FortressMuralLocationReaction& from, FortressMuralLocationReaction& to);
    void InjectMembers(Engine::DI::Injector& in) override;

    // The line for `level`, or null when the first entry's level is above it.
    Verrin::Audio::AudioAsset* LineFor(int32_t level) const;

    Engine::Handle<Verrin::WildWeave::MuralSO> _mural;
    std::vector<MuralReaction> _muralReactions;

protected:
    void OnEnable() override;

private:
    Engine::Handle<SkullLocationReaction> _locationReaction;
    std::shared_ptr<Verrin::WildWeave::LevelProgressionSaveData> _levelProgressionSaveData;
};

} // namespace WildWeave
