/*
 * Describes to the engine's field tables how the hand-sign component and its two nested settings
 * types are stored, by pairing each stored name with a member. The three tables build on each
 * other from the inside out: directional settings are embedded in a gesture reaction, and a list
 * of reactions in the component. The stored names are the contract with authored data, so a
 * renamed member must keep its old string.
 */
#include "game/skull/hand-signs/FieldTables.h"

#include "engine/scene/data/FieldTable.h"
#include "game/skull/SkullClipCodec.h"
#include "game/skull/hand-signs/SkullHandGestureDetection.h"
#include "packages/common/math/RangeCodec.h"

namespace WildWeave {

void RegisterSkullHandSignFieldTables() {
    // The key makes repeated calls harmless: the tables are built the first time only.
    Engine::FieldTables::RegisterOnce("WildWeave.Skull.HandSigns", [] {
        using Engine::FieldTableBuilder;
        using Detection = SkullHandGestureDetection;
        using Directional = Detection::DirectionalSettings;
        using Sign = Detection::GestureReaction;
        // Makes a new list codec at each call; the lines of one sign and the special lines share
        // this format.
        const auto clips = [] { return Engine::Codecs::List(SkullClipCodec()); };
        // Comes first because the next table embeds it as a struct. The enum is stored by name,
        // not by number.
        FieldTableBuilder<Directional>("WildWeave.SkullHandGestureDetection.DirectionalSettings", "WildWeave")
            .Field("IsDirectional", &Directional::IsDirectional)
            .Field("HandForwardDirection", &Directional::HandForwardDirection)
            .Field("Type", &Directional::Type,
                   Engine::Codecs::Enum<Detection::DirectionType>({{"TowardsBonewick", Detection::DirectionType::TowardsBonewick},
                                                                    {"Global", Detection::DirectionType::Global}}))
            .Field("GlobalDirection", &Directional::GlobalDirection)
            .Field("MaxDirectionAngle", &Directional::MaxDirectionAngle)
            .Register();
        FieldTableBuilder<Sign>("WildWeave.SkullHandGestureDetection.GestureReaction", "WildWeave")
            .Field("Gesture", &Sign::Gesture)
            .Field("GestureThreshold", &Sign::GestureThreshold)
            .Field("ReactionClips", &Sign::ReactionClips, clips())
            .Field("DurationRequired", &Sign::DurationRequired)
            .Field("NeedsToBeLookingAtBonewick", &Sign::NeedsToBeLookingAtBonewick)
            .Field("Directional", &Sign::Directional, Engine::Codecs::Struct<Directional>())
            .Register();
        // The nine fields here are the same nine that CopyFields copies, so a new authored field
        // belongs in both places.
        FieldTableBuilder<Detection>("WildWeave.SkullHandGestureDetection", "WildWeave")
            .Field("_skull", &Detection::_skull)
            .Field("_skullEyesForward", &Detection::_skullEyesForward)
            .Field("_maxBonewickViewAngle", &Detection::_maxBonewickViewAngle)
            .Field("_maxPlayerViewAngle", &Detection::_maxPlayerViewAngle)
            .Field("_cooldown", &Detection::_cooldown)
            .Field("_gestureReactions", &Detection::_gestureReactions, Engine::Codecs::List(Engine::Codecs::Struct<Sign>()))
            .Field("_manyInARowReactions", &Detection::_manyInARowReactions, clips())
            .Field("_manyInARowRange", &Detection::_manyInARowRange)
            .Field("_maxInARowTimer", &Detection::_maxInARowTimer)
            .Register();
    });
}

} // namespace WildWeave
