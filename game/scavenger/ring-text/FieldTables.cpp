/*
 * Describes to the scene data reader which fields the ring text components take and where each
 * value goes. Manager and handler values pass through setters, while the per-platform settings are
 * written straight into the struct's members. The word filter has no ready-made codec here, so a
 * local one turns a JSON list into a WordCollection.
 */
#include "game/scavenger/ring-text/FieldTables.h"

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/scene/data/FieldTable.h"
#include "game/scavenger/ring-text/RingOfVoiceTextHandler.h"
#include "game/scavenger/ring-text/RingOfVoiceTextManager.h"
#include "packages/common/assets/PrefabCodec.h"
#include "packages/common/text/WordCollection.h"
#include "packages/scene/platforms/PlatformMaskCodec.h"

namespace Scavenger_Update {

namespace {

// The words to hide, as a list of words.
Engine::ValueCodec<std::shared_ptr<Verrin::Common::WordCollection>> RingTextWordFilterCodec() {
    // Three outcomes: null gives an empty pointer, a list of strings gives a collection, and
    // anything else reports an error and yields no value.
    return Engine::Codecs::FromReader<std::shared_ptr<Verrin::Common::WordCollection>>(
        [](const nlohmann::json& json, Engine::DecodeContext& ctx) -> std::optional<std::shared_ptr<Verrin::Common::WordCollection>> {
            // An empty pointer inside a filled optional is a valid value meaning "no filter", and
            // ShowWord then hides nothing. Returning nullopt would mean a failed read.
            if (json.is_null()) return std::shared_ptr<Verrin::Common::WordCollection>();
            if (!json.is_array()) {
                ctx.Error("expected a list of words");
                return std::nullopt;
            }
            std::unordered_map<std::string, int8_t> words;
            for (std::size_t i = 0; i < json.size(); ++i) {
                // One entry that is not a string rejects the whole list, so a filter is never
                // built from part of its words. The scope ties the error to the index of that
                // entry.
                if (!json[i].is_string()) {
                    Engine::DecodeContext::ElementScope scope(ctx, i);
                    ctx.Error("expected a word");
                    return std::nullopt;
                }
                // The words are the keys and the 0 is only there to fill the map. A repeated word
                // is entered once: ["cat", "cat"] gives a single key.
                words.emplace(json[i].get<std::string>(), 0);
            }
            return std::make_shared<Verrin::Common::WordCollection>(Verrin::Common::WordCollection::FromDictionary(words));
        });
}

} // namespace

void RegisterRingTextFieldTables() {
    Engine::FieldTables::RegisterOnce("WildWeave.Scavenger.RingText", [] {
        using Engine::FieldTableBuilder;
        using Manager = RingOfVoiceTextManager;
        using Settings = Manager::PlatformSpecificSettings;
        // Registered ahead of the manager's table, whose _platformSettings list reads its elements
        // as this struct.
        FieldTableBuilder<Settings>("Scavenger_Update.RingOfVoiceTextManager.PlatformSpecificSettings", "WildWeave")
            .Field("PlatformMask", &Settings::PlatformMask)
            .Field("TextContainer", &Settings::TextContainer)
            .Field("MaxSentences", &Settings::MaxSentences)
            .Field("ReverseVerticalArrangement", &Settings::ReverseVerticalArrangement)
            .Register();
        FieldTableBuilder<Manager>("Scavenger_Update.RingOfVoiceTextManager", "WildWeave")
            .SetOnly("_defaultTextContainer", &Manager::SetDefaultTextContainer)
            .SetOnly<std::vector<Settings>>("_platformSettings", &Manager::SetPlatformSettings,
                                            Engine::Codecs::List(Engine::Codecs::Struct<Settings>()))
            .SetOnly("_ringOfVoiceText", &Manager::SetRingOfVoiceText)
            .SetOnly("_offset", &Manager::SetOffset)
            .SetOnly("_deadZoneThreshold", &Manager::SetDeadZoneThreshold)
            .SetOnly("_lerpSpeedModifier", &Manager::SetLerpSpeedModifier)
            .SetOnly("_maxNumberOfSentences", &Manager::SetMaxNumberOfSentences)
            .SetOnly("_lifetime", &Manager::SetLifetime)
            .SetOnly("_clampStringEffect", &Manager::SetClampStringEffect)
            .SetOnly("_desktopYOffset", &Manager::SetDesktopYOffset)
            .Register();
        // The codec is passed explicitly because the field is a shared pointer to a collection,
        // written in the data as a plain list of words.
        FieldTableBuilder<RingOfVoiceTextHandler>("Scavenger_Update.RingOfVoiceTextHandler", "WildWeave")
            .SetOnly<std::shared_ptr<Verrin::Common::WordCollection>>("_wordFilter", &RingOfVoiceTextHandler::SetWordFilter,
                                                                      RingTextWordFilterCodec())
            .Register();
    });
}

} // namespace Scavenger_Update
