/*
 * Ties stored field names to the members of the three reaction components and of the giggle entry.
 * The skull's mind tables are registered first, then all four tables go in as one block under a
 * single key, so they are registered together or not at all.
 */
#include "game/skull/reactions/FieldTables.h"

#include "engine/scene/data/FieldTable.h"
#include "game/skull/MindFieldTables.h"
#include "game/skull/reactions/BonewickAboutToThrowReaction.h"
#include "game/skull/reactions/BonewickPokeReaction.h"
#include "game/skull/reactions/BonewickTickleReaction.h"
#include "packages/common/math/RangeCodec.h"
#include "packages/modifiable/OverridePropertyCodec.h"

namespace WildWeave {

void RegisterSkullReactionFieldTables() {
    // The mood effect's table is the skull's.
    RegisterSkullMindFieldTables();
    // The key stands for the whole block, so a table for a further reaction belongs inside it to
    // share the same guard.
    Engine::FieldTables::RegisterOnce("WildWeave.Skull.Reactions", [] {
        using Engine::FieldTableBuilder;
        // The strings are the names the stored data uses: a member can be renamed freely, but a
        // changed string no longer matches data saved under the old one. Running state such as
        // _pokes has no entry and so is not stored.
        FieldTableBuilder<BonewickPokeReaction>("WildWeave.BonewickPokeReaction", "WildWeave")
            .Field("_minPokes", &BonewickPokeReaction::_minPokes)
            .Field("_pokeReactionHalfLifeDecay", &BonewickPokeReaction::_pokeReactionHalfLifeDecay)
            .Field("_reaction", &BonewickPokeReaction::_reaction)
            .Field("_cooldownRange", &BonewickPokeReaction::_cooldownRange)
            .Register();

        using Giggle = BonewickTickleReaction::Giggle;
        // Giggle is one instance of a template, so its table name also carries the value type. Its
        // ranges are given an override codec explicitly, unlike the plain _cooldownRange fields.
        FieldTableBuilder<Giggle>("WildWeave.EmotionalValue.AudioAsset", "WildWeave")
            .Field("ValenceRange", &Giggle::ValenceRange, Verrin::Common::OverridePropertyCodec<Verrin::Common::Range>())
            .Field("ArousalRange", &Giggle::ArousalRange, Verrin::Common::OverridePropertyCodec<Verrin::Common::Range>())
            .Field("Value", &Giggle::Value)
            .Register();
        // The list codec is built over Giggle and the effect codec over EmotionalEffect, whose
        // tables are both registered before this one.
        FieldTableBuilder<BonewickTickleReaction>("WildWeave.BonewickTickleReaction", "WildWeave")
            .Field("_minTickleTime", &BonewickTickleReaction::_minTickleTime)
            .Field("_emotionalReactions", &BonewickTickleReaction::_emotionalReactions,
                   Engine::Codecs::List(Engine::Codecs::Struct<Giggle>()))
            .Field("_emotionalEffect", &BonewickTickleReaction::_emotionalEffect, Engine::Codecs::Struct<EmotionalEffect>())
            .Field("_cooldownRange", &BonewickTickleReaction::_cooldownRange)
            .Register();

        using AboutToThrow = BonewickAboutToThrowReaction;
        // Lists the same six fields as the component's CopyFields; keep the two in step.
        FieldTableBuilder<AboutToThrow>("WildWeave.BonewickAboutToThrowReaction", "WildWeave")
            .Field("_minDuration", &AboutToThrow::_minDuration)
            .Field("_minPreciseGazeAngle", &AboutToThrow::_minPreciseGazeAngle)
            .Field("_minImpreciseGazeAngle", &AboutToThrow::_minImpreciseGazeAngle)
            .Field("_maxDistance", &AboutToThrow::_maxDistance)
            .Field("_aboutToThrowAtBonewickReaction", &AboutToThrow::_aboutToThrowAtBonewickReaction)
            .Field("_aboutToThrowBonewickReaction", &AboutToThrow::_aboutToThrowBonewickReaction)
            .Register();
    });
}

} // namespace WildWeave
