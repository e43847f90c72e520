#pragma once
// One spell that can be named: the spell name the voice event carries, the power it forces, and the
// extra words by which it may be called on some platforms (editor data of WWSpellHandler).
#include <string>
#include <utility>
#include <vector>

#include "game/magic/WildWeavePower.h"
#include "packages/scene/platforms/Platform.h"

namespace WildWeave {

struct WWVoiceSpell {
    WWVoiceSpell() = default;
    WWVoiceSpell(std::string spellToActivate, WildWeavePower power, std::vector<std::string> synonyms = {},
                 Verrin::WildWeave::PlatformMask platformMask = {})
        : _spellToActivate(std::move(spellToActivate)),
          _power(power),
          _synonyms(std::move(synonyms)),
          _platformMask(platformMask) {}

    const std::string& SpellToActivate() const noexcept { return _spellToActivate; }
    WildWeavePower PowerToUse() const noexcept { return _power; }
    const std::vector<std::string>& Synonyms() const noexcept { return _synonyms; }
    const Verrin::WildWeave::PlatformMask& PlatformMask() const noexcept { return _platformMask; }
    // Set when the synonyms were registered, so that the same ones are unregistered later.
    bool WasSynonymRegistered() const noexcept { return _wasSynonymRegistered; }
    void SetWasSynonymRegistered(bool value) noexcept { _wasSynonymRegistered = value; }

private:
    std::string _spellToActivate;
    WildWeavePower _power = WildWeavePower::Gather;
    std::vector<std::string> _synonyms;
    Verrin::WildWeave::PlatformMask _platformMask;
    bool _wasSynonymRegistered = false;
};

} // namespace WildWeave
