#pragma once
// The skull tutorial's reaction to a tower spell named by voice (ActivateTowerSpellVoiceEvent, After band,
// importance 0): always valid; executing sets NextDialog to _correctSpellReaction when the event's spell
// is _spell, else to _incorrectSpellReaction (either may be unset: then no dialog), and NextAction to
// NextLine.
#include "engine/core/Handle.h"
#include "game/skull/ReactionSubscribeTo.h"
#include "game/tower-spells/types/TowerSpell.h"
#include "game/voice/ActivateTowerSpellVoiceEvent.h"
#include "packages/audio/AudioAsset.h"

namespace WildWeave {

class SpellActivatedReaction : public ReactionSubscribeTo<Verrin::WildWeave::Voice::ActivateTowerSpellVoiceEvent> {
public:
    TowerSpell _spell = TowerSpell::Unknown;
    Engine::Handle<Verrin::Audio::AudioAsset> _correctSpellReaction;
    Engine::Handle<Verrin::Audio::AudioAsset> _incorrectSpellReaction;

    bool IsValid(Verrin::WildWeave::Voice::ActivateTowerSpellVoiceEvent&, Verrin::Entities::Entity, Verrin::Entities::Entity) override {
        return true;
    }
    void Execute(Verrin::WildWeave::Voice::ActivateTowerSpellVoiceEvent& entityEvent, Verrin::Entities::Entity target,
                 Verrin::Entities::Entity source) override;
};

} // namespace WildWeave
