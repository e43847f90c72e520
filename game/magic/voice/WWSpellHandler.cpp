/*
 * Enabling registers the spell list's synonyms and then the event implementer; disabling undoes
 * both, guarded by _listening so that each happens once per cycle. A spoken spell then passes the
 * blocker check, the random draw and the lookup, and any of these can return with the event
 * unconsumed for later implementers.
 */
#include "game/magic/voice/WWSpellHandler.h"

#include "engine/core/Random.h"
#include "game/magic/MagicBlockerComponent.h"
#include "game/voice/SuccessfulVoiceEvent.h"
#include "game/voice/SpellWord.h"
#include "game/voice/WWPowerVoiceEvent.h"
#include "packages/common/math/RandomUtil.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/scene/platforms/PlatformSpecificObject.h"

namespace WildWeave {

using Verrin::Entities::Events::EntityEvents;
using Verrin::WildWeave::Voice::ActivateSpellVoiceEvent;
using Verrin::WildWeave::Voice::SpellWord;

WWSpellHandler::~WWSpellHandler() { OnDisable(); }

void WWSpellHandler::OnEnable() {
    if (_listening) return;
    _listening = true;
    RegisterSynonyms();
    EntityEvents::Implement<&WWSpellHandler::OnActivateSpell>(this, ActivateSpellOrder);
}

void WWSpellHandler::OnDisable() {
    if (!_listening) return;
    _listening = false;
    UnregisterSynonyms();
    EntityEvents::Unimplement<&WWSpellHandler::OnActivateSpell>(this);
}

void WWSpellHandler::RegisterSynonyms() {
    const Verrin::WildWeave::Platform platform = Verrin::WildWeave::PlatformSpecificObject::CurrentPlatform();
    for (WWVoiceSpell& spell : _spells) {
        if (!spell.PlatformMask().Includes(platform)) continue;
        for (const std::string& synonym : spell.Synonyms()) SpellWord::RegisterSynonym(spell.SpellToActivate(), synonym);
        spell.SetWasSynonymRegistered(!spell.Synonyms().empty());
    }
}

void WWSpellHandler::UnregisterSynonyms() {
    for (WWVoiceSpell& spell : _spells) {
        // The mark decides here, not a second look at the platform, so what enabling registered is
        // what gets removed.
        if (!spell.WasSynonymRegistered()) continue;
        for (const std::string& synonym : spell.Synonyms()) SpellWord::UnregisterSynonym(synonym);
        spell.SetWasSynonymRegistered(false);
    }
}

bool WWSpellHandler::TryGetSpell(const ActivateSpellVoiceEvent& voiceEvent, WildWeavePower& power) const {
    if (voiceEvent.RandomSpell) {
        if (_spells.empty()) return false;
        power = Verrin::Common::RandomUtil::GetBetterRandom(_spells).PowerToUse();
        return true;
    }
    if (!voiceEvent.Spell.has_value()) return false;
    for (const WWVoiceSpell& spell : _spells) {
        if (spell.SpellToActivate() != *voiceEvent.Spell) continue;
        power = spell.PowerToUse();
        return true;
    }
    return false;
}

void WWSpellHandler::OnActivateSpell(ActivateSpellVoiceEvent& voiceEvent) {
    // Without user entities the blocker check is skipped and the spell goes ahead.
    if (_userEntities != nullptr && _userEntities->User.Has<MagicBlockerComponent>()) return;
    // Drawn before the lookup and for random requests only: 0.5 still goes on, 0.51 returns with
    // no power raised and the event untouched.
    if (voiceEvent.RandomSpell && Engine::Random::value() > 0.5f) return;
    WildWeavePower power{};
    if (!TryGetSpell(voiceEvent, power)) return;
    EntityEvents::Invoke(WWPowerVoiceEvent(power));
    Verrin::WildWeave::Voice::SuccessfulVoiceEventExtensions::Successful(voiceEvent);
    // Consumed last, and only after a match; this is what stops implementers of a higher order.
    EntityEvents::Consume(voiceEvent);
}

} // namespace WildWeave
