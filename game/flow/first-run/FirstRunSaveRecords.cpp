/*
 * Registers both first-run record types by class, so a new record of this flow needs its own line
 * in the function below.
 */
#include "game/flow/first-run/FirstRunSaveRecords.h"

#include "game/flow/first-run/DisclaimersSaveData.h"
#include "game/flow/first-run/VoiceRingSaveData.h"
#include "packages/saving/SaveDataTypes.h"

namespace Verrin::WildWeave::FirstRun {

void RegisterFirstRunSaveRecords() {
    Saving::SaveDataTypes::Register<DisclaimersSaveData>();
    Saving::SaveDataTypes::Register<VoiceRingSaveData>();
}

} // namespace Verrin::WildWeave::FirstRun
