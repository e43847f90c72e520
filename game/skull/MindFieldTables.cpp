#include "game/skull/MindFieldTables.h"

#include "engine/core/TypeTable.h"
#include "engine/scene/data/FieldTable.h"
#include "game/skull/BonewickEmotionHandler.h"
#include "game/skull/BonewickEmotionalDamage.h"
#include "game/skull/EntityEmotion.h"
#include "game/skull/Reaction.h"
#include "game/skull/Reactor.h"
#include "packages/common/math/RangeCodec.h"
#include "packages/common/math/RemapRange.h"

namespace WildWeave {

void RegisterSkullMindFieldTables() {
    Engine::FieldTables::RegisterOnce("WildWeave.Skull.Mind", [] {
        using Engine::FieldTableBuilder;
        // The voice tutorial's tables name the same base.
        if (!Engine::TypeRegistry::IsRegistered(Engine::TypeId::Of<Reaction>()))
            Engine::TypeBuilder<Reaction>("WildWeave.Reaction", "WildWeave").Interface().Register();
        using Verrin::Common::RemapRange;
        if (Engine::FieldTables::Find("Verrin.Common.RemapRange") == nullptr)
            FieldTableBuilder<RemapRange>("Verrin.Common.RemapRange", "Verrin.Common")
                .Field("Input", &RemapRange::Input)
                .Field("Output", &RemapRange::Output)
                .Register();

        FieldTableBuilder<EmotionalEffect>("WildWeave.EmotionalEffect", "WildWeave")
            .Field("Valence", &EmotionalEffect::Valence)
            .Field("MaxValence", &EmotionalEffect::MaxValence)
            .Field("Arousal", &EmotionalEffect::Arousal)
            .Field("MaxArousal", &EmotionalEffect::MaxArousal)
            .Register();

        FieldTableBuilder<Reactor>("WildWeave.Reactor", "WildWeave")
            .Field("_reactions", &Reactor::_reactions, Engine::Codecs::List(Engine::Codecs::Polymorphic<Reaction>()))
            .Register();
        // The gradients colour the debug readout only and are not stored.
        FieldTableBuilder<BonewickEmotionHandler>("WildWeave.BonewickEmotionHandler", "WildWeave")
            .Field("_startEmotion", &BonewickEmotionHandler::_startEmotion, Engine::Codecs::Struct<EmotionalEffect>())
            .Field("_valenceDecayTime", &BonewickEmotionHandler::_valenceDecayTime)
            .Field("_arousalDecayTime", &BonewickEmotionHandler::_arousalDecayTime)
            .Field("_debugText", &BonewickEmotionHandler::_debugText)
            .Register();
        FieldTableBuilder<BonewickEmotionalDamage>("WildWeave.BonewickEmotionalDamage", "WildWeave")
            .Field("_maxValence", &BonewickEmotionalDamage::_maxValence)
            .Field("_maxArousal", &BonewickEmotionalDamage::_maxArousal)
            .Field("_damageToValenceRemap", &BonewickEmotionalDamage::_damageToValenceRemap, Engine::Codecs::Struct<RemapRange>())
            .Field("_damageToArousalRemap", &BonewickEmotionalDamage::_damageToArousalRemap, Engine::Codecs::Struct<RemapRange>())
            .Register();
    });
}

} // namespace WildWeave
