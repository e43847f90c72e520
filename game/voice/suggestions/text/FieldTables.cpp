/*
 * Binds field names to members and accessors for five types: the colour gradient, the spawner, the
 * text manager, the word handler and the 2D spacing component. One function does all the work,
 * inside a single keyed registration, so the five tables are registered as a group. Types that
 * guard their state are bound through getters and setters, while plain data is bound by member
 * pointer.
 */
#include "game/voice/suggestions/text/FieldTables.h"

#include "engine/scene/data/FieldTable.h"
#include "game/voice/suggestions/text/VoiceSuggestion2DPhysics.h"
#include "game/voice/suggestions/text/VoiceSuggestionTextManager.h"
#include "game/voice/suggestions/text/VoiceSuggestionTextSpawner.h"
#include "game/voice/suggestions/text/VoiceSuggestionWordTextHandler.h"
#include "packages/common/assets/PrefabCodec.h"
#include "packages/common/math/RangeCodec.h"

namespace Verrin::WildWeave::Voice {

void RegisterSuggestionTextFieldTables() {
    Engine::FieldTables::RegisterOnce("WildWeave.Voice.SuggestionText", [] {
        using Engine::FieldTableBuilder;
        // An engine type registered under a game name. The word handler's setter further down
        // takes a whole gradient of this type through a struct codec.
        FieldTableBuilder<Engine::TextColorGradient>("Verrin.WildWeave.Voice.TextColorGradient", "WildWeave")
            .Field("name", &Engine::TextColorGradient::name)
            .Field("topLeft", &Engine::TextColorGradient::topLeft)
            .Field("topRight", &Engine::TextColorGradient::topRight)
            .Field("bottomLeft", &Engine::TextColorGradient::bottomLeft)
            .Field("bottomRight", &Engine::TextColorGradient::bottomRight)
            .Register();
        FieldTableBuilder<VoiceSuggestionTextSpawner>("Verrin.WildWeave.Voice.VoiceSuggestionTextSpawner", "WildWeave")
            .Field("_textContainer", &VoiceSuggestionTextSpawner::TextContainer, &VoiceSuggestionTextSpawner::SetTextContainer)
            .Field("_userOffset", &VoiceSuggestionTextSpawner::UserOffset, &VoiceSuggestionTextSpawner::SetUserOffset)
            .Register();
        // These are the same three fields that VoiceSuggestionTextManager::CopyFields copies, so a
        // new editor field belongs in both places.
        FieldTableBuilder<VoiceSuggestionTextManager>("Verrin.WildWeave.Voice.VoiceSuggestionTextManager", "WildWeave")
            .Field("_suggestionText", &VoiceSuggestionTextManager::SuggestionText, &VoiceSuggestionTextManager::SetSuggestionText)
            .Field("_suggestionSpawnEffect", &VoiceSuggestionTextManager::SuggestionSpawnEffect,
                   &VoiceSuggestionTextManager::SetSuggestionSpawnEffect)
            .Field("_refreshWordAudio", &VoiceSuggestionTextManager::RefreshWordAudio, &VoiceSuggestionTextManager::SetRefreshWordAudio)
            .Register();
        // Set-only: the table can hand a gradient to the handler but offers no getter to read it
        // back, which is why the codec is passed explicitly.
        FieldTableBuilder<VoiceSuggestionWordTextHandler>("Verrin.WildWeave.Voice.VoiceSuggestionWordTextHandler", "WildWeave")
            .SetOnly<Engine::TextColorGradient>(
                "_globalGradient",
                [](VoiceSuggestionWordTextHandler& handler, Engine::TextColorGradient gradient) {
                    handler.SetGlobalGradient(std::move(gradient));
                },
                Engine::Codecs::Struct<Engine::TextColorGradient>())
            .Register();
        using Spacing = VoiceSuggestion2DPhysics;
        // Bound straight to public members, so no setter checks the values. An _iterations of zero
        // or less, for example, simply makes Relax do no passes. The eleven names match those in
        // VoiceSuggestion2DPhysics::CopyFields.
        FieldTableBuilder<Spacing>("Verrin.WildWeave.Voice.VoiceSuggestion2DPhysics", "WildWeave")
            .Field("_targetEntityDistance", &Spacing::_targetEntityDistance)
            .Field("_minDistanceBetweenText", &Spacing::_minDistanceBetweenText)
            .Field("_speed", &Spacing::_speed)
            .Field("_userAndGlobalSpeed", &Spacing::_userAndGlobalSpeed)
            .Field("_zSpeed", &Spacing::_zSpeed)
            .Field("_userAndGlobalZSpeed", &Spacing::_userAndGlobalZSpeed)
            .Field("_iterations", &Spacing::_iterations)
            .Field("_distanceRange", &Spacing::_distanceRange)
            .Field("_scaleRange", &Spacing::_scaleRange)
            .Field("_userOffset", &Spacing::_userOffset)
            .Field("_desktopUserOffset", &Spacing::_desktopUserOffset)
            .Register();
    });
}

} // namespace Verrin::WildWeave::Voice
