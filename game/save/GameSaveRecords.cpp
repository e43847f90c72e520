/*
 * Lists the record classes that the save framework is to know, one Register call for each type.
 * Saved records and records kept for the run only go through the same call. The class is passed as
 * a template argument and no instance is created here, so adding a record takes its header above
 * and one line in the function.
 */
#include "game/save/GameSaveRecords.h"

#include "game/analytics/AnalyticsSaveData.h"
#include "game/desktop/save/DesktopSaveData.h"
#include "game/quality/CameraPostProcessingQuality.h"
#include "game/save/AccessibilitySaveData.h"
#include "game/save/BonewickWardCommentSaveData.h"
#include "game/save/DebugSaveData.h"
#include "game/save/DynamicUserSpawnPointSaveData.h"
#include "game/save/EquippedWearablesSaveData.h"
#include "game/save/GrimoireNotesSaveData.h"
#include "game/save/IOSSaveData.h"
#include "game/save/LocationReactionSaveData.h"
#include "game/save/MicSaveData.h"
#include "game/save/MicrophoneSettingsSessionSaveData.h"
#include "game/save/RateUsSaveData.h"
#include "game/save/RiddlesSaveData.h"
#include "game/save/RocketProgressionSaveData.h"
#include "game/save/SceneProgressionSaveData.h"
#include "game/save/StartupSaveData.h"
#include "game/save/TouchScreenSaveData.h"
#include "game/save/TutorialSaveData.h"
#include "game/save/TutorialTipSaveData.h"
#include "game/save/VisitorSaveData.h"
#include "game/save/VoiceDisclaimerSaveData.h"
#include "game/save/WWPowerUnlockedTutorialTipSaveData.h"
#include "game/save/iOSTutorialSaveData.h"
#include "packages/saving/SaveDataTypes.h"
#include "packages/unlockables/UnlockableSaveData.h"

namespace Verrin::WildWeave::Save {

// Records declared outside the Save namespace, such as the analytics one, are named with their own
// namespace; the rest are found unqualified.
void RegisterGameSaveRecords() {
    using Saving::SaveDataTypes;
    SaveDataTypes::Register<AccessibilitySaveData>();
    SaveDataTypes::Register<DebugSaveData>();
    SaveDataTypes::Register<GrimoireNotesSaveData>();
    // This class and iOSTutorialSaveData on the next line are two separate records whose names
    // begin with different capitals.
    SaveDataTypes::Register<IOSSaveData>();
    SaveDataTypes::Register<iOSTutorialSaveData>();
    SaveDataTypes::Register<LocationReactionSaveData>();
    SaveDataTypes::Register<MicSaveData>();
    SaveDataTypes::Register<WWPowerUnlockedTutorialTipSaveData>();
    SaveDataTypes::Register<RateUsSaveData>();
    SaveDataTypes::Register<RocketProgressionSaveData>();
    SaveDataTypes::Register<SceneProgressionSaveData>();
    // The record's identifier is "Ward Comments", not its class name, so look for that text when
    // tracing its stored data.
    SaveDataTypes::Register<BonewickWardCommentSaveData>();
    SaveDataTypes::Register<StartupSaveData>();
    SaveDataTypes::Register<TouchScreenSaveData>();
    SaveDataTypes::Register<TutorialTipSaveData>();
    SaveDataTypes::Register<VisitorSaveData>();
    SaveDataTypes::Register<VoiceDisclaimerSaveData>();
    SaveDataTypes::Register<Analytics::Core::AnalyticsSaveData>();
    SaveDataTypes::Register<Unlockables::UnlockableSaveData>();
    // This record and the next two derive from SessionSaveData: they list no fields to serialize
    // and last only for the run.
    SaveDataTypes::Register<MicrophoneSettingsSessionSaveData>();
    SaveDataTypes::Register<EquippedWearablesSaveData>();
    SaveDataTypes::Register<DynamicUserSpawnPointSaveData>();
    // The skull's voice tutorial.
    SaveDataTypes::Register<TutorialSaveData>();
    // The skull's riddle game.
    SaveDataTypes::Register<RiddlesSaveData>();
    // The flat screen's settings.
    SaveDataTypes::Register<DesktopSaveData>();
    // The camera's post-processing switches.
    SaveDataTypes::Register<Quality::CameraPostProcessingQuality::PostProcessSaveData>();
}

} // namespace Verrin::WildWeave::Save
