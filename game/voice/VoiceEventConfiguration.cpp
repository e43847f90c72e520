// The Configure bodies of the configurable voice events: what each reads of the intent.
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

#include "game/voice/ActivateSpellVoiceEvent.h"
#include "game/voice/GiveMeThisVoiceEvent.h"
#include "game/voice/MakeThisAppearVoiceEvent.h"
#include "game/voice/ResettableVoiceEvents.h"
#include "game/voice/TeleportVoiceEvent.h"
#include "game/voice/intents/IntentComponents.h"
#include "packages/intents/Intent.h"
#include "packages/intents/NumberComponent.h"

namespace Verrin::WildWeave::Voice {

using ::Verrin::Intents::Intent;

bool Detail::HasReset(const Intent& intent) { return intent.Has<Intents::ResetComponent>(); }

void ActivateSpellVoiceEvent::Configure(const Intent& intent) {
    Intents::SpellComponent spell;
    if (intent.TryGet(spell))
        Spell = spell.Spell;
    else
        Spell.reset();
    Intents::TargetSpecificityComponent specificity;
    RandomSpell = intent.TryGet(specificity) && specificity.TargetSpecificity == Intents::TargetSpecificity::Random;
}

void GiveMeThisVoiceEvent::Configure(const std::shared_ptr<::Verrin::Intents::Intent>& intent) { Intent = intent; }

std::optional<int32_t> MakeThisAppearVoiceEvent::CountOf(double value) {
    // The number as a 32-bit float, rounded up: "two point two" asks for three.
    const float rounded = std::ceil(static_cast<float>(value));
    if (std::isnan(rounded)) return std::nullopt;
    // Past the range of int32_t the conversion is undefined; the nearest bound is what was meant.
    if (rounded >= 2147483648.0f) return std::numeric_limits<int32_t>::max();
    if (rounded <= -2147483648.0f) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(rounded);
}

void MakeThisAppearVoiceEvent::Configure(const Intent& intent) {
    Intents::TargetLabelComponent label;
    if (intent.TryGet(label))
        Label = label.Label;
    else
        Label.reset();

    Specifiers.clear();
    ::Verrin::Entities::Components::ListComponent<Intents::TargetSpecifierComponent> specifiers;
    if (intent.TryGetList(specifiers))
        for (int32_t i = 0; i < specifiers.Count(); ++i) Specifiers.push_back(std::as_const(specifiers)[i].Specifier);

    ::Verrin::Intents::NumberComponent number;
    if (intent.TryGet(number))
        Count = CountOf(number.Value);
    else
        Count.reset();
}

void TeleportVoiceEvent::Configure(const Intent& intent) {
    Intents::TeleportSceneComponent scene;
    // Without a scene the command names no place: an earlier command's place must not be travelled to.
    Location = intent.TryGet(scene) ? scene.SceneName : std::string();
}

} // namespace Verrin::WildWeave::Voice
