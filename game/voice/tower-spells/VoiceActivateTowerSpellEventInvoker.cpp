/*
 * Turns a spoken spell command into global entity events in two steps. The command handler picks a
 * spell and invokes the tower spell event; this same component hears that event and forces the
 * spell on. A tower spell event invoked from elsewhere therefore takes the same second step. The
 * listeners come and go with OnEnable and OnDisable, paired through _listening.
 */
#include "game/voice/tower-spells/VoiceActivateTowerSpellEventInvoker.h"

#include "engine/core/MainThread.h"
#include "engine/scene/ComponentTypes.h"
#include "game/magic/MagicBlockerComponent.h"
#include "game/tower-spells/types/ForceSpellActivationEvent.h"
#include "game/tower-spells/types/TowerSpellNames.h"
#include "game/voice/intents/SpellWord.h"
#include "game/voice/SuccessfulVoiceEvent.h"
#include "packages/common/math/RandomUtil.h"
#include "packages/common/types/EnumExtensions.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEvents.h"

namespace Verrin::WildWeave::Voice {

using ::Verrin::Entities::Events::EntityEvents;
using ::WildWeave::TowerSpell;

VoiceActivateTowerSpellEventInvoker::VoiceActivateTowerSpellEventInvoker() {
    // A function-local static runs its initialiser once, so the first instance registers the type
    // and its field copier and later ones skip it.
    static const bool registered = (Engine::ComponentTypes::Register<VoiceActivateTowerSpellEventInvoker>(
                                        &VoiceActivateTowerSpellEventInvoker::CopyFields),
                                    true);
    (void)registered;
    // Unknown is left out here, so a random draw can't return it.
    for (const auto& [name, spell] : EnumNames(TowerSpell::Unknown))
        if (spell != TowerSpell::Unknown) _towerSpells.push_back(spell);
}

// After a normal disable _listening is already false and this call returns at once.
VoiceActivateTowerSpellEventInvoker::~VoiceActivateTowerSpellEventInvoker() { OnDisable(); }

void VoiceActivateTowerSpellEventInvoker::CopyFields(const VoiceActivateTowerSpellEventInvoker& from,
                                                     VoiceActivateTowerSpellEventInvoker& to) {
    // Only the editor data is copied. A copied _listening of true would make the copy's OnEnable
    // return before it subscribes.
    to._spellSynonyms = from._spellSynonyms;
}

void VoiceActivateTowerSpellEventInvoker::Awake() {
    WW_ASSERT_MAIN_THREAD("VoiceActivateTowerSpellEventInvoker::Awake");
    for (const SpellSynonyms& entry : _spellSynonyms)
        for (const std::string& synonym : entry.Synonyms) Intents::SpellWord::RegisterSynonym(::WildWeave::NameOf(entry.Spell), synonym);
}

void VoiceActivateTowerSpellEventInvoker::OnEnable() {
    if (_listening) return;
    _listening = true;
    EntityEvents::Implement<&VoiceActivateTowerSpellEventInvoker::OnActivateSpell>(this, ActivateSpellOrder);
    EntityEvents::SubscribeTo<&VoiceActivateTowerSpellEventInvoker::OnActivateTowerSpell>(this, ActivateTowerSpellOrder);
}

void VoiceActivateTowerSpellEventInvoker::OnDisable() {
    if (!_listening) return;
    _listening = false;
    EntityEvents::Unimplement<&VoiceActivateTowerSpellEventInvoker::OnActivateSpell>(this);
    EntityEvents::UnsubscribeFrom<&VoiceActivateTowerSpellEventInvoker::OnActivateTowerSpell>(this);
}

bool VoiceActivateTowerSpellEventInvoker::TryChooseSpell(const ActivateSpellVoiceEvent& voiceEvent, TowerSpell& spell) const {
    // A random request wins: a name sent along with it is not read. The output spell is written
    // only on the paths that return true.
    if (voiceEvent.RandomSpell) {
        if (_towerSpells.empty()) return false;
        spell = Common::RandomUtil::GetBetterRandom(_towerSpells);
        return true;
    }
    if (!voiceEvent.Spell.has_value()) return false;
    // "Unknown" is a name of the enumeration but no spell: casting it would report a spell that never came.
    const TowerSpell named = Common::ToEnum(*voiceEvent.Spell, true, TowerSpell::Unknown);
    // Unknown is also the fallback of the parse, so this one test covers both a name that matches
    // nothing and the word "Unknown".
    if (named == TowerSpell::Unknown) return false;
    spell = named;
    return true;
}

void VoiceActivateTowerSpellEventInvoker::OnActivateSpell(ActivateSpellVoiceEvent& voiceEvent) {
    // Returning before Consume leaves the command to the next implementer; a failed choice below
    // does the same.
    if (_userEntity.Entity.Has<::WildWeave::MagicBlockerComponent>()) return;
    TowerSpell spell = TowerSpell::Unknown;
    if (!TryChooseSpell(voiceEvent, spell)) return;
    EntityEvents::Invoke(ActivateTowerSpellVoiceEvent(spell));
    EntityEvents::Consume(voiceEvent);
    SuccessfulVoiceEventExtensions::Successful(voiceEvent);
}

void VoiceActivateTowerSpellEventInvoker::OnActivateTowerSpell(ActivateTowerSpellVoiceEvent& voiceEvent) {
    EntityEvents::Invoke(::WildWeave::ForceSpellActivationEvent{voiceEvent.Spell, true});
}

} // namespace Verrin::WildWeave::Voice
