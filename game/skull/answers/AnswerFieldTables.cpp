/*
 * Tells the engine which members of the skull's answer components are stored, pairing each stored
 * name with a member and, where one is given, a codec. The nested structs ObjectComment and
 * BonewickAudioTip get tables of their own, which the list fields of the handlers and tips refer
 * to through Struct codecs. One call sets up all the tables under a single key.
 */
#include "game/skull/answers/AnswerFieldTables.h"

#include "engine/scene/data/FieldCodec.h"
#include "engine/scene/data/FieldTable.h"
#include "game/flow/events/ThraneSceneMaskCodec.h"
#include "game/flow/events/ThraneScene.h"
#include "game/skull/answers/BonewickGameTips.h"
#include "game/skull/answers/BonewickWhatCanThisDoHandler.h"
#include "game/skull/answers/BonewickWhatIsThisHandler.h"
#include "game/skull/answers/VoiceRepeatHandler.h"

namespace WildWeave {

namespace {

// The two identify handlers inherit the same fields from BonewickObjectComments, so one template
// describes both and only the stored type name differs.
template <class H>
void RegisterIdentifyHandler(const char* storedName) {
    Engine::FieldTableBuilder<H>(storedName, "WildWeave")
        .Field("_uniqueObjectComments", &H::_uniqueObjectComments, Engine::Codecs::List(Engine::Codecs::Struct<ObjectComment>()))
        .Field("_objectComments", &H::_objectComments, Engine::Codecs::List(Engine::Codecs::Struct<ObjectComment>()))
        .Field("_fallbackComment", &H::_fallbackComment)
        .Field("_fallbackRepeatQuestion", &H::_fallbackRepeatQuestion)
        .Field("_countUntilRepeat", &H::_countUntilRepeat)
        .Field("_countUntilIgnore", &H::_countUntilIgnore)
        .Register();
}

} // namespace

void RegisterSkullAnswerFieldTables() {
    Engine::FieldTables::RegisterOnce("WildWeave.Skull.Answers", [] {
        using Engine::FieldTableBuilder;
        // Name is stored as one string; BuildMaps later splits it for the label comments but uses
        // it whole for the unique ones.
        FieldTableBuilder<ObjectComment>("WildWeave.ObjectComment", "WildWeave")
            .Field("Name", &ObjectComment::Name)
            .Field("AudioClip", &ObjectComment::AudioClip)
            .Register();
        RegisterIdentifyHandler<BonewickWhatIsThisHandler>("WildWeave.BonewickWhatIsThisHandler");
        RegisterIdentifyHandler<BonewickWhatCanThisDoHandler>("WildWeave.BonewickWhatCanThisDoHandler");
        // HasPlayed has no entry because it is run-time state: it starts false and is cleared on
        // copies.
        FieldTableBuilder<BonewickAudioTip>("WildWeave.BonewickAudioTip", "WildWeave")
            .Field("AudioAsset", &BonewickAudioTip::AudioAsset)
            .Field("CheckIfRingIsUnlocked", &BonewickAudioTip::CheckIfRingIsUnlocked)
            .Field("SceneMask", &BonewickAudioTip::SceneMask, Engine::CodecOf<Verrin::WildWeave::ThraneSceneMask>::Make())
            .Register();
        FieldTableBuilder<BonewickGameTips>("WildWeave.BonewickGameTips", "WildWeave")
            .Field("_bonewickAudioTips", &BonewickGameTips::_bonewickAudioTips, Engine::Codecs::List(Engine::Codecs::Struct<BonewickAudioTip>()))
            .Register();
        FieldTableBuilder<VoiceRepeatHandler>("WildWeave.VoiceRepeatHandler", "WildWeave")
            .Field("_acknowledgeAudioAsset", &VoiceRepeatHandler::_acknowledgeAudioAsset)
            .Field("_rewindAudioAsset", &VoiceRepeatHandler::_rewindAudioAsset)
            .Register();
    });
}

} // namespace WildWeave
