/*
 * Describes to the engine, by stored name, how grimoire pages and their spawner are read from
 * data. The tables nest: a page holds a list of pairs, a pair holds a list of conditions, and a
 * condition is chosen by its stored type name among the types registered as implementing the
 * condition interface. The strings are the data format, so renaming a C++ member is harmless to
 * stored pages while changing a string is not. Everything is registered under one guard key, so a
 * repeated call adds nothing.
 */
#include "game/voice/grimoire/FieldTables.h"

#include <memory>
#include <utility>
#include <vector>

#include "engine/core/TypeBuilder.h"
#include "engine/scene/data/FieldTable.h"
#include "game/magic/WildWeavePowerCodec.h"
#include "game/voice/grimoire/GrimoirePage.h"
#include "game/voice/grimoire/GrimoirePageSpawner.h"
#include "packages/common/assets/PrefabCodec.h"
#include "packages/common/types/TypeReferenceCodec.h"

namespace Verrin::WildWeave::Voice {

namespace {

// A condition of the kinds below, {"type": <stored name>, ...its fields}, held as the page holds it.
Engine::ValueCodec<std::shared_ptr<const GrimoirePage::Condition>> GrimoireConditionCodec() {
    using Condition = GrimoirePage::Condition;
    // The polymorphic codec plans a pointer to a mutable condition, while the page holds pointers
    // to const. The two plans are different types, so the inner one is wrapped in another that
    // converts the pointer when it is built.
    return Engine::ValueCodec<std::shared_ptr<const Condition>>{
        [](const nlohmann::json& json, Engine::DecodeContext& ctx) -> Engine::Planned<std::shared_ptr<const Condition>> {
            Engine::Planned<std::shared_ptr<Condition>> planned = Engine::Codecs::Polymorphic<Condition>().decode(json, ctx);
            // A failed decode is passed on as an empty plan. Wrapping it would give the caller a
            // plan that looks usable and fails only at build time.
            if (!planned) return {};
            // The plan runs after this function has returned, so the inner plan is moved into the
            // lambda and not referenced.
            return [planned = std::move(planned)](const Engine::BuildContext& build) -> std::shared_ptr<const Condition> {
                return planned(build);
            };
        }};
}

} // namespace

// GrimoirePage names this function as a friend, which is what lets the tables take pointers to its
// private fields. Moving the page's table into another function would need a new friend
// declaration.
void RegisterVoiceGrimoireFieldTables() {
    Engine::FieldTables::RegisterOnce("WildWeave.Voice.Grimoire", [] {
        using Engine::FieldTableBuilder;
        using Page = GrimoirePage;
        // The interface has no fields, only a name for the conditions below to implement. A new
        // condition type needs its own entry with Implements, or stored data cannot name it.
        Engine::TypeBuilder<Page::Condition>("Verrin.WildWeave.Voice.GrimoirePage.Condition", "WildWeave").Interface().Register();
        // This condition carries no data, so its type name alone describes it.
        FieldTableBuilder<Page::IsTargetUser>("Verrin.WildWeave.Voice.GrimoirePage.IsTargetUser", "WildWeave")
            .Implements<Page::Condition>()
            .Register();
        FieldTableBuilder<Page::IsTargetLabelValid>("Verrin.WildWeave.Voice.GrimoirePage.IsTargetLabelValid", "WildWeave")
            .Implements<Page::Condition>()
            .Field("_targetLabel", &Page::IsTargetLabelValid::_targetLabel)
            .Register();
        // No codec is passed, so the member's type decides how the field is read; the enum fields
        // below pass their own table of names instead.
        FieldTableBuilder<Page::IsCorrectConcept>("Verrin.WildWeave.Voice.GrimoirePage.IsCorrectConcept", "WildWeave")
            .Implements<Page::Condition>()
            .Field("_concept", &Page::IsCorrectConcept::_concept)
            .Register();
        FieldTableBuilder<Page::IsCorrectWWPower>("Verrin.WildWeave.Voice.GrimoirePage.IsCorrectWWPower", "WildWeave")
            .Implements<Page::Condition>()
            .Field("_power", &Page::IsCorrectWWPower::_power)
            .Register();
        using ::WildWeave::TowerSpell;
        // Spells are stored by name, so reordering the enumerators leaves stored pages intact. A
        // spell added to the enum also needs an entry here before a page can ask for it.
        FieldTableBuilder<Page::IsCorrectTowerSpell>("Verrin.WildWeave.Voice.GrimoirePage.IsCorrectTowerSpell", "WildWeave")
            .Implements<Page::Condition>()
            .Field("_spell", &Page::IsCorrectTowerSpell::_spell,
                   Engine::Codecs::Enum<TowerSpell>(
                       {{"Unknown", TowerSpell::Unknown}, {"Magnetize", TowerSpell::Magnetize},
                        {"Miniaturize", TowerSpell::Miniaturize}, {"Supersize", TowerSpell::Supersize},
                        {"Polymorph", TowerSpell::Polymorph}, {"Transmute", TowerSpell::Transmute},
                        {"Conductor", TowerSpell::Conductor}, {"Puppeteer", TowerSpell::Puppeteer},
                        {"Fireworks", TowerSpell::Fireworks}, {"AirDrawing", TowerSpell::AirDrawing},
                        {"Fireball", TowerSpell::Fireball}, {"Weightless", TowerSpell::Weightless},
                        {"Symphony", TowerSpell::Symphony}, {"Electricity", TowerSpell::Electricity}}))
            .Register();
        using Intents::AmountModifier;
        // Amounts are stored by name as well. "None" is a real choice here: it matches a
        // multiplier command said without an amount, not an event that has no amount at all.
        FieldTableBuilder<Page::RightAmountModifier>("Verrin.WildWeave.Voice.GrimoirePage.RightAmountModifier", "WildWeave")
            .Implements<Page::Condition>()
            .Field("_amountModifier", &Page::RightAmountModifier::_amountModifier,
                   Engine::Codecs::Enum<AmountModifier>({{"None", AmountModifier::None}, {"Tiny", AmountModifier::Tiny},
                                                         {"Little", AmountModifier::Little}, {"Much", AmountModifier::Much},
                                                         {"Ridiculous", AmountModifier::Ridiculous},
                                                         {"Contextual", AmountModifier::Contextual}}))
            .Register();

        using Pair = Page::EventConditionPair;
        // The conditions need the wrapping codec from above, because the list's elements are
        // pointers to const.
        FieldTableBuilder<Pair>("Verrin.WildWeave.Voice.GrimoirePage.EventConditionPair", "WildWeave")
            .Field("_event", &Pair::_event)
            .Field("_conditions", &Pair::_conditions, Engine::Codecs::List(GrimoireConditionCodec()))
            .Register();
        // Lists the stored fields only. The grabbable, the entity, the injected references, the
        // subscriptions and the collected flag belong to a running page and are left out; a new
        // stored field must be added both here and in CopyFields.
        FieldTableBuilder<Page>("Verrin.WildWeave.Voice.GrimoirePage", "WildWeave")
            .Field("_pageNumber", &Page::_pageNumber)
            .Field("_distanceNeededToRead", &Page::_distanceNeededToRead)
            .Field("_eventConditionPairs", &Page::_eventConditionPairs, Engine::Codecs::List(Engine::Codecs::Struct<Pair>()))
            .Field("_effectAndAudioPosition", &Page::_effectAndAudioPosition)
            .Field("_finishEffect", &Page::_finishEffect)
            .Field("_finishAudio", &Page::_finishAudio)
            .Field("_disintegrateTimer", &Page::_disintegrateTimer)
            .Field("_disintegrateEffect", &Page::_disintegrateEffect)
            .Field("_disintegrateAudio", &Page::_disintegrateAudio)
            .Register();
        FieldTableBuilder<GrimoirePageSpawner>("Verrin.WildWeave.Voice.GrimoirePageSpawner", "WildWeave")
            .Field("_grimoirePage", &GrimoirePageSpawner::_grimoirePage)
            .Register();
    });
}

} // namespace Verrin::WildWeave::Voice
