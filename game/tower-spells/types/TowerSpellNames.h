#pragma once
// The tower spells' names as text, in declaration order: how the voice names a spell to the spell
// word and reads it back (Verrin::Common::ToEnum finds these by argument-dependent look-up).
#include <array>
#include <string_view>
#include <utility>

#include "game/tower-spells/types/TowerSpell.h"

namespace WildWeave {

constexpr std::array<std::pair<std::string_view, TowerSpell>, 14> EnumNames(TowerSpell) {
    return {{
        {"Unknown", TowerSpell::Unknown},
        {"Magnetize", TowerSpell::Magnetize},
        {"Miniaturize", TowerSpell::Miniaturize},
        {"Supersize", TowerSpell::Supersize},
        {"Polymorph", TowerSpell::Polymorph},
        {"Transmute", TowerSpell::Transmute},
        {"Conductor", TowerSpell::Conductor},
        {"Puppeteer", TowerSpell::Puppeteer},
        {"Fireworks", TowerSpell::Fireworks},
        {"AirDrawing", TowerSpell::AirDrawing},
        {"Fireball", TowerSpell::Fireball},
        {"Weightless", TowerSpell::Weightless},
        {"Symphony", TowerSpell::Symphony},
        {"Electricity", TowerSpell::Electricity},
    }};
}

// The spell's name; empty for a value that is no spell.
constexpr std::string_view NameOf(TowerSpell spell) {
    for (const auto& [name, value] : EnumNames(spell))
        if (value == spell) return name;
    return {};
}

} // namespace WildWeave
