#pragma once
// Turns a named spell into the power it forces. While enabled it implements ActivateSpellVoiceEvent
// (During band, order -20, every target): unless the user's magic is blocked (an enabled
// MagicBlockerComponent on the user's entity; the event is then left for others), it looks the spell
// up and on a match raises WWPowerVoiceEvent with the entry's power (every target), then
// SuccessfulVoiceEvent, and takes the event. A random request is taken only half of the time (a draw
// above 0.5 leaves it); it picks an entry without quick repeats. A named spell matches the first entry
// whose name equals it exactly, letter case included.
//
// Enabling registers, with the grammar's spell word, the synonyms of every entry whose platform mask
// includes the current platform, and marks the entries that registered at least one; disabling
// unregisters exactly the marked entries' synonyms. Main thread only.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/di/Injector.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "game/magic/WildWeavePower.h"
#include "game/magic/voice/WWVoiceSpell.h"
#include "game/voice/ActivateSpellVoiceEvent.h"
#include "packages/entities/hierarchy/UserEntities.h"

namespace WildWeave {

class WWSpellHandler : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    static constexpr int32_t ActivateSpellOrder = -20;

    ~WWSpellHandler() override;

    void InjectMembers(Engine::DI::Injector& in) override { in(_userEntities); }
    void SetUserEntities(std::shared_ptr<Verrin::Entities::UserEntities> entities) { _userEntities = std::move(entities); }

    // Editor data; set while disabled.
    void SetSpells(std::vector<WWVoiceSpell> spells) { _spells = std::move(spells); }
    const std::vector<WWVoiceSpell>& Spells() const noexcept { return _spells; }

    // The power the event asks for: a random entry's for a random request, else the first entry named
    // exactly as the event's spell. False without a match (or without a spell name).
    bool TryGetSpell(const Verrin::WildWeave::Voice::ActivateSpellVoiceEvent& voiceEvent, WildWeavePower& power) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend void RegisterMagicVoiceFieldTables(); // the stored fields' table
    void RegisterSynonyms();
    void UnregisterSynonyms();
    void OnActivateSpell(Verrin::WildWeave::Voice::ActivateSpellVoiceEvent& voiceEvent);

    std::vector<WWVoiceSpell> _spells;
    std::shared_ptr<Verrin::Entities::UserEntities> _userEntities;
    bool _listening = false;
};

} // namespace WildWeave
