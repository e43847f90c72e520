/*
 * Tells the engine's field tables which members of the clamping component and its behaviours are
 * stored, and under which names. The concepts' tables go in first, then one guarded block
 * registers the behaviour base, the concrete behaviours that refer to it, and last the component
 * whose list holds them. The strings are keys of stored data, so a member can be renamed in C++ as
 * long as its string here stays the same.
 */
#include "game/concepts/clamping/FieldTables.h"

#include "engine/scene/data/FieldTable.h"
#include "game/concepts/FieldTables.h"
#include "game/concepts/clamping/ConceptMultiplierClamping.h"
#include "packages/common/assets/PrefabCodec.h"
#include "packages/common/math/RangeCodec.h"
#include "packages/common/types/TypeReferenceCodec.h"

namespace WildWeave {

void RegisterConceptsClampingFieldTables() {
    RegisterConceptsFieldTables();
    // The key makes a repeated call skip the whole block.
    Engine::FieldTables::RegisterOnce("WildWeave.Concepts.Clamping", [] {
        using Engine::FieldTableBuilder;
        using Clamping = ConceptMultiplierClamping;
        FieldTableBuilder<Clamping::ConceptClampingBehavior>("WildWeave.ConceptMultiplierClamping.ConceptClampingBehavior",
                                                             "WildWeave")
            .Register();
        // _conceptComponentType is left out because it is filled on enabling and not read from
        // data.
        FieldTableBuilder<Clamping::GenericClampingBehavior>("WildWeave.ConceptMultiplierClamping.GenericClampingBehavior",
                                                             "WildWeave")
            .Base<Clamping::ConceptClampingBehavior>()
            .Field("_conceptType", &Clamping::GenericClampingBehavior::_conceptType, Verrin::Common::TypeNameCodec())
            .Field("_range", &Clamping::GenericClampingBehavior::_range)
            .Register();
        FieldTableBuilder<Clamping::SizeConceptClampingBehavior>("WildWeave.ConceptMultiplierClamping.SizeConceptClampingBehavior",
                                                                 "WildWeave")
            .Base<Clamping::ConceptClampingBehavior>()
            .Field("_range", &Clamping::SizeConceptClampingBehavior::_range)
            .Field("_beingRange", &Clamping::SizeConceptClampingBehavior::_beingRange)
            .Register();
        FieldTableBuilder<Clamping::MassConceptClampingBehavior>("WildWeave.ConceptMultiplierClamping.MassConceptClampingBehavior",
                                                                 "WildWeave")
            .Base<Clamping::ConceptClampingBehavior>()
            .Field("_range", &Clamping::MassConceptClampingBehavior::_range)
            .Register();
        // The list stores behaviours of different classes, so a new behaviour class needs its own
        // table above, with the base named, before it can be stored here.
        FieldTableBuilder<Clamping>("WildWeave.ConceptMultiplierClamping", "WildWeave")
            .Field("_conceptClampingBehaviors", &Clamping::_conceptClampingBehaviors,
                   Engine::Codecs::List(Engine::Codecs::Polymorphic<Clamping::ConceptClampingBehavior>()))
            .Field("_clampingEffect", &Clamping::_clampingEffect)
            .Field("_clampingEffectCooldown", &Clamping::_clampingEffectCooldown)
            .Field("_scaleRangeForClampingEffect", &Clamping::_scaleRangeForClampingEffect)
            .Register();
    });
}

} // namespace WildWeave
