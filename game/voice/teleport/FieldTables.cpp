/*
 * Describes the teleport classes to the engine's stored-field system, so that editor data can fill
 * a handler, its places and their generators. The registration ties each stored field name to a
 * member or to a getter and setter, and gives the special fields a codec. The codec written here
 * turns a stored type name into an event in two steps: a registered table gives the type, then a
 * fixed list gives its maker. The scene events' own tables must therefore be registered before a
 * place's event is read.
 */
#include "game/voice/teleport/FieldTables.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/TypeBuilder.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/data/FieldTable.h"
#include "game/flow/events/FieldTables.h"
#include "game/flow/events/SceneEvents.h"
#include "game/save/SceneProgression.h"
#include "game/voice/teleport/ISceneEventGenerator.h"
#include "game/voice/teleport/SerializedSceneEventGenerator.h"
#include "game/voice/teleport/VoiceSceneTeleportHandler.h"
#include "game/voice/teleport/VoiceTeleportScene.h"
#include "packages/scene/platforms/PlatformMaskCodec.h"

namespace Verrin::WildWeave::Voice {

namespace {

using TeleportSceneEventMaker = SceneEventBox (*)();

// Pairs an event type with a function that makes one. T needs a default constructor, and the
// lambda must capture nothing, or it would not convert to the plain function pointer.
template <class T>
std::pair<Engine::TypeId, TeleportSceneEventMaker> TeleportSceneEventOf() {
    // A new T is boxed on each call. Copies of a box share their event, so a single stored box
    // would let the effect set for one place show up in another.
    return {Engine::TypeId::Of<T>(), [] { return SceneEventBox::Of(T{}); }};
}

// The scene events a place may load: those without fields of their own, whose teleport effect the
// handler sets.
const std::vector<std::pair<Engine::TypeId, TeleportSceneEventMaker>>& TeleportSceneEventMakers() {
    // Built on the first call and kept. An event type left out of this list is refused by the
    // codec even when it has a field table, as the dungeon events are, which
    // DungeonSceneEventGenerator builds instead.
    static const std::vector<std::pair<Engine::TypeId, TeleportSceneEventMaker>> makers = {
        TeleportSceneEventOf<LoadTowerSceneEvent>(),       TeleportSceneEventOf<LoadCourtyardSceneEvent>(),
        TeleportSceneEventOf<LoadCourtyardMuralSceneEvent>(), TeleportSceneEventOf<LoadCourtyardZoneSceneEvent>(),
        TeleportSceneEventOf<LoadTrainStopSceneEvent>(),   TeleportSceneEventOf<LoadElevatedSceneEvent>(),
        TeleportSceneEventOf<LoadHallwaySceneEvent>(),     TeleportSceneEventOf<LoadRuzuDivavuzSceneEvent>(),
        TeleportSceneEventOf<LoadRuinsSceneEvent>(),       TeleportSceneEventOf<LoadTheCellSceneEvent>(),
        TeleportSceneEventOf<LoadPassthroughSceneEvent>()};
    return makers;
}

// {"type": <a scene event's stored name>}; null is no event.
Engine::ValueCodec<SceneEventBox> TeleportSceneEventCodec() {
    return Engine::Codecs::FromReader<SceneEventBox>(
        [](const nlohmann::json& json, Engine::DecodeContext& ctx) -> std::optional<SceneEventBox> {
            // An empty box in a filled optional is a successful read; nullopt below means the read
            // failed.
            if (json.is_null()) return SceneEventBox();
            const auto type = json.is_object() ? json.find("type") : json.end();
            // The tests run left to right, so the iterator is dereferenced only once it is known
            // to point at an entry. The size test refuses extra keys: {"type": "X", "effect": 1}
            // has size 2 and is an error.
            if (!json.is_object() || type == json.end() || !type->is_string() || json.size() != 1) {
                ctx.Error("expected {\"type\": <a scene event's stored name>}");
                return std::nullopt;
            }
            const std::string& name = type->get_ref<const std::string&>();
            // An unknown name finds no table, and a known type outside the list matches no maker;
            // both fall through to the same error.
            if (const Engine::FieldTable* table = Engine::FieldTables::Find(name))
                for (const auto& [id, make] : TeleportSceneEventMakers())
                    if (table->type() == id) return make();
            ctx.Error("'" + name + "' is not a scene event a place can load");
            return std::nullopt;
        });
}

} // namespace

void RegisterVoiceTeleportFieldTables() {
    RegisterFlowEventsFieldTables();
    Engine::FieldTables::RegisterOnce("WildWeave.Voice.Teleport", [] {
        using Engine::FieldTableBuilder;
        using Save::SceneProgression;
        // The interface comes first because the generator's table below names it in Implements.
        Engine::TypeBuilder<ISceneEventGenerator>("Verrin.WildWeave.Voice.ISceneEventGenerator", "WildWeave").Interface().Register();
        // The member pointers here and in the next table reach private fields, which compiles only
        // because both classes declare this function a friend.
        FieldTableBuilder<SerializedSceneEventGenerator>("Verrin.WildWeave.Voice.SerializedSceneEventGenerator", "WildWeave")
            .Implements<ISceneEventGenerator>()
            .Field("_sceneEvent", &SerializedSceneEventGenerator::_sceneEvent, TeleportSceneEventCodec())
            .Register();
        // SceneProgression::None, the member's default, has no name among the flags. A new area
        // needs its own pair here to have a stored name.
        FieldTableBuilder<VoiceTeleportScene>("Verrin.WildWeave.Voice.VoiceTeleportScene", "WildWeave")
            .Field("_sceneToUse", &VoiceTeleportScene::_sceneToUse)
            .Field("_sceneEventGenerator", &VoiceTeleportScene::_sceneEventGenerator,
                   Engine::Codecs::Polymorphic<ISceneEventGenerator>())
            .Field("_sceneProgression", &VoiceTeleportScene::_sceneProgression,
                   Engine::Codecs::Flags<SceneProgression>(
                       {{"Tower", SceneProgression::Tower}, {"TrainStop", SceneProgression::TrainStop},
                        {"Courtyard", SceneProgression::Courtyard}, {"RitualCircle", SceneProgression::RitualCircle},
                        {"ObserverFortress", SceneProgression::ObserverFortress},
                        {"InfinityFortress", SceneProgression::InfinityFortress},
                        {"Elevated", SceneProgression::Elevated}, {"Hallway", SceneProgression::Hallway},
                        {"RuzuDivavuz", SceneProgression::RuzuDivavuz}, {"Ruins", SceneProgression::Ruins},
                        {"TheCell", SceneProgression::TheCell}, {"Passthrough", SceneProgression::Passthrough}}))
            .Field("_platformMask", &VoiceTeleportScene::_platformMask)
            .Field("_synonyms", &VoiceTeleportScene::_synonyms)
            .Register();
        // The handler declares no friend, so its fields go through public getters and setters. Its
        // list is made of the places described just above.
        FieldTableBuilder<VoiceSceneTeleportHandler>("Verrin.WildWeave.Voice.VoiceSceneTeleportHandler", "WildWeave")
            .Field("_teleportScenes", &VoiceSceneTeleportHandler::TeleportScenes, &VoiceSceneTeleportHandler::SetTeleportScenes,
                   Engine::Codecs::List(Engine::Codecs::Struct<VoiceTeleportScene>()))
            .Field("_notUnlockedText", &VoiceSceneTeleportHandler::NotUnlockedText, &VoiceSceneTeleportHandler::SetNotUnlockedText)
            .Field("_textDuration", &VoiceSceneTeleportHandler::TextDuration, &VoiceSceneTeleportHandler::SetTextDuration)
            .Register();
    });
}

} // namespace Verrin::WildWeave::Voice
