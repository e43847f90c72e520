#pragma once
// The stored fields of a TutorialCommandCheck, for the field table of a reaction that derives from it:
// "_requiredEventType" (a registered type name), "_targetLabel", "_targetSpecifier", "_targetingType"
// (flag names Gaze, PointingAt, Holding), "_targetType" (Specific, All, Random), "_plural" and
// "_desiredSize" (None, Smaller, Bigger), each override stored as {"_shouldOverride", "_value"}.
#include <string>

#include "engine/scene/data/FieldTable.h"
#include "game/voice/tutorial/TutorialCommandCheck.h"
#include "packages/modifiable/OverridePropertyCodec.h"

namespace Verrin::WildWeave::Voice {

template <class TReaction>
Engine::FieldTableBuilder<TReaction>& AddTutorialCommandCheckFields(Engine::FieldTableBuilder<TReaction>& builder) {
    using Intents::TargetSpecificity;
    return builder.Field("_requiredEventType", &TReaction::_requiredEventType)
        .Field("_targetLabel", &TReaction::_targetLabel, Common::OverridePropertyCodec<std::string>())
        .Field("_targetSpecifier", &TReaction::_targetSpecifier, Common::OverridePropertyCodec<std::string>())
        .Field("_targetingType", &TReaction::_targetingType,
               Common::OverridePropertyCodec<TargetingType>(Engine::Codecs::Flags<TargetingType>(
                   {{"Gaze", TargetingType::Gaze}, {"PointingAt", TargetingType::PointingAt}, {"Holding", TargetingType::Holding}})))
        .Field("_targetType", &TReaction::_targetType,
               Common::OverridePropertyCodec<TargetSpecificity>(Engine::Codecs::Enum<TargetSpecificity>(
                   {{"Specific", TargetSpecificity::Specific}, {"All", TargetSpecificity::All}, {"Random", TargetSpecificity::Random}})))
        .Field("_plural", &TReaction::_plural, Common::OverridePropertyCodec<bool>())
        .Field("_desiredSize", &TReaction::_desiredSize,
               Common::OverridePropertyCodec<DesiredSize>(Engine::Codecs::Enum<DesiredSize>(
                   {{"None", DesiredSize::None}, {"Smaller", DesiredSize::Smaller}, {"Bigger", DesiredSize::Bigger}})));
}

} // namespace Verrin::WildWeave::Voice
