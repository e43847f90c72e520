#pragma once
// Casts a tower spell by voice, named or at random.
//
// Created (first wake), it registers every synonym of its editor list with the grammar's spell word,
// in list order, for the spell's name as text ("Fireball"); a later registration of a synonym replaces
// an earlier one, and nothing is taken back when the component goes.
//
// While enabled it implements ActivateSpellVoiceEvent (During band, order -10, every target: before the
// implementers at 0) and hears the global ActivateTowerSpellVoiceEvent (After band, order -10).
// - ActivateSpellVoiceEvent: nothing while the user's entity carries an enabled MagicBlockerComponent.
//   Otherwise the spell is a random one of the thirteen for a random request (no repeat until all were
//   cast, and not the last one again right after), else the named spell read by name in any letter
//   case. Without a spell (none named, a name that is no tower spell, or "Unknown") the event is left
//   for the next implementer. With one: the global ActivateTowerSpellVoiceEvent, the event consumed,
//   the global SuccessfulVoiceEvent.
// - ActivateTowerSpellVoiceEvent: the global ForceSpellActivationEvent with its spell, voice-activated.
// Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/di/Injector.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "game/tower-spells/types/TowerSpell.h"
#include "game/user/UserEntity.h"
#include "game/voice/ActivateSpellVoiceEvent.h"
#include "game/voice/ActivateTowerSpellVoiceEvent.h"

namespace Verrin::WildWeave::Voice {

class VoiceActivateTowerSpellEventInvoker : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    static constexpr int32_t ActivateSpellOrder = -10;
    static constexpr int32_t ActivateTowerSpellOrder = -10;

    // The spoken names of one spell.
    struct SpellSynonyms {
        ::WildWeave::TowerSpell Spell = ::WildWeave::TowerSpell::Unknown;
        std::vector<std::string> Synonyms;
    };

    VoiceActivateTowerSpellEventInvoker();
    // Also freed without its disable callback (an engine reset): no listener may stay.
    ~VoiceActivateTowerSpellEventInvoker() override;
    static void CopyFields(const VoiceActivateTowerSpellEventInvoker& from, VoiceActivateTowerSpellEventInvoker& to);

    void InjectMembers(Engine::DI::Injector& in) override { in(_userEntity); }
    void SetUserEntity(Entities::UserEntity userEntity) { _userEntity = userEntity; }

    // Editor data; read once, when the component is created.
    void SetSpellSynonyms(std::vector<SpellSynonyms> spellSynonyms) { _spellSynonyms = std::move(spellSynonyms); }
    const std::vector<SpellSynonyms>& GetSpellSynonyms() const noexcept { return _spellSynonyms; }

    // Every spell but Unknown, in declaration order: the draw of a random request.
    const std::vector<::WildWeave::TowerSpell>& TowerSpells() const noexcept { return _towerSpells; }

    // The spell the event asks for; false when it asks for none that is a tower spell.
    bool TryChooseSpell(const ActivateSpellVoiceEvent& voiceEvent, ::WildWeave::TowerSpell& spell) const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnActivateSpell(ActivateSpellVoiceEvent& voiceEvent);
    void OnActivateTowerSpell(ActivateTowerSpellVoiceEvent& voiceEvent);

    std::vector<SpellSynonyms> _spellSynonyms;
    Entities::UserEntity _userEntity;
    std::vector<::WildWeave::TowerSpell> _towerSpells;
    bool _listening = false;
};

} // namespace Verrin::WildWeave::Voice
