/*
 * Replaces the line of the SkullLocationReaction beside it with one picked by mural progress.
 * OnEnable fetches the level from the injected record, LineFor turns it into a line, and the
 * result overwrites the location's asset. Progress made while the component stays enabled shows at
 * the next enabling.
 */
#include "game/skull/location-reactions/FortressMuralLocationReaction.h"

#include "engine/di/Injector.h"
#include "engine/scene/ComponentTypes.h"

namespace WildWeave {

FortressMuralLocationReaction::FortressMuralLocationReaction() {
    static const bool registered =
        (Engine::ComponentTypes::Register<FortressMuralLocationReaction>(&FortressMuralLocationReaction::CopyFields), true);
    (void)registered;
}

void FortressMuralLocationReaction::CopyFields(const FortressMuralLocationReaction& from, FortressMuralLocationReaction& to) {
    to._mural = from._mural;
    to._muralReactions = from._muralReactions;
}

void FortressMuralLocationReaction::InjectMembers(Engine::DI::Injector& in) { in.Optional(_levelProgressionSaveData); }

// With MinLevels 1, 3, 6 and level 4, the loop takes 1, then 3, and breaks at 6, giving the second
// line. An unsorted list would hide entries behind the break.
Verrin::Audio::AudioAsset* FortressMuralLocationReaction::LineFor(int32_t level) const {
    Verrin::Audio::AudioAsset* line = nullptr;
    for (const MuralReaction& entry : _muralReactions) {
        if (entry.MinLevel > level) break;
        line = entry.Reaction.Get();
    }
    return line;
}

void FortressMuralLocationReaction::OnEnable() {
    SkullLocationReaction* location = _locationReaction.Get();
    const Verrin::WildWeave::MuralSO* mural = _mural.Get();
    if (location == nullptr || mural == nullptr || _levelProgressionSaveData == nullptr) return;
    // A null result must not reach SetAudioAsset, or it would wipe the location's own line.
    if (Verrin::Audio::AudioAsset* line = LineFor(_levelProgressionSaveData->GetLastIncompleteLevel(mural->ID())))
        location->SetAudioAsset(line);
}

} // namespace WildWeave
