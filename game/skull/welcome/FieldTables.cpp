/*
 * Ties stored field names to the members of the skull's welcome, ward comment and voice reminder
 * types. One call runs a guarded block in which a builder for each type lists its fields and then
 * registers the table. The strings are the stored names, so a member can be renamed in C++ freely
 * while its string has to stay the same for existing data.
 */
#include "game/skull/welcome/FieldTables.h"

#include "engine/scene/data/FieldCodec.h"
#include "engine/scene/data/FieldTable.h"
#include "game/skull/welcome/BonewickVoiceReminder.h"
#include "game/skull/welcome/BonewickWardCommentsManager.h"
#include "game/skull/welcome/BonewickWelcomeManager.h"
#include "game/skull/welcome/DefaultBonewickWelcomeBehavior.h"
#include "packages/scene/platforms/PlatformMaskCodec.h"

namespace WildWeave {

void RegisterSkullWelcomeFieldTables() {
    // The key identifies this whole group, so a repeated call registers nothing a second time.
    Engine::FieldTables::RegisterOnce("WildWeave.Skull.Welcome", [] {
        using Engine::FieldTableBuilder;
        using Welcomes = DefaultBonewickWelcomeBehavior::BonewickWelcomes;
        // The save data and the scene event are left out because injection supplies them, not
        // stored data.
        FieldTableBuilder<BonewickWelcomeManager>("WildWeave.BonewickWelcomeManager", "WildWeave")
            .Field("_timeBeforeStarting", &BonewickWelcomeManager::_timeBeforeStarting)
            .Field("_firstTimeWelcomeAudio", &BonewickWelcomeManager::_firstTimeWelcomeAudio)
            .Register();
        // This is the element type of the list in the next table. The mask is given its codec
        // explicitly.
        FieldTableBuilder<Welcomes>("WildWeave.BonewickWelcomes", "WildWeave")
            .Field("PlatformMask", &Welcomes::PlatformMask, Engine::CodecOf<Verrin::WildWeave::PlatformMask>::Make())
            .Field("WelcomeAudioAsset", &Welcomes::WelcomeAudioAsset)
            .Register();
        // Only the list of lines is stored. The manager, the entity and the offered flag are found
        // or set again at run time, and CopyFields leaves them out as well.
        FieldTableBuilder<DefaultBonewickWelcomeBehavior>("WildWeave.DefaultBonewickWelcomeBehavior", "WildWeave")
            .Field("_bonewickWelcomes", &DefaultBonewickWelcomeBehavior::_bonewickWelcomes, Engine::Codecs::List(Engine::Codecs::Struct<Welcomes>()))
            .Register();
        FieldTableBuilder<BonewickWardCommentsManager>("WildWeave.BonewickWardCommentsManager", "WildWeave")
            .Field("_delayTime", &BonewickWardCommentsManager::_delayTime)
            .Field("_audioAssetsQueue", &BonewickWardCommentsManager::_audioAssetsQueue)
            .Register();
        // The delays are separate fields, so each wait of the reminder can be tuned alone.
        FieldTableBuilder<BonewickVoiceReminder>("WildWeave.BonewickVoiceReminder", "WildWeave")
            .Field("_platformToIgnore", &BonewickVoiceReminder::_platformToIgnore, Engine::CodecOf<Verrin::WildWeave::PlatformMask>::Make())
            .Field("_voiceReminderTutorialTip", &BonewickVoiceReminder::_voiceReminderTutorialTip)
            .Field("_pushToTalkVoiceReminderTutorialTip", &BonewickVoiceReminder::_pushToTalkVoiceReminderTutorialTip)
            .Field("_voiceCalibrationTutorialTip", &BonewickVoiceReminder::_voiceCalibrationTutorialTip)
            .Field("_delayUntilAddToIdleManager", &BonewickVoiceReminder::_delayUntilAddToIdleManager)
            .Field("_voiceReminderAudio", &BonewickVoiceReminder::_voiceReminderAudio)
            .Field("_delayUntilPopUpReminderInSeconds", &BonewickVoiceReminder::_delayUntilPopUpReminderInSeconds)
            .Field("_delayUntilCheckAgainIfTipActive", &BonewickVoiceReminder::_delayUntilCheckAgainIfTipActive)
            .Field("_delayUntilHideIfNoEvent", &BonewickVoiceReminder::_delayUntilHideIfNoEvent)
            .Register();
    });
}

} // namespace WildWeave
