/*
 * Comes down to a single write to the microphone record: Start clears its screen push-to-talk
 * setting if a record is present and the current platform is in the mask. The record arrives by
 * optional injection or from the setter, so it may be null.
 */
#include "game/speech/DisableScreenModePushToTalkOnStart.h"

#include "engine/di/Injector.h"
#include "engine/scene/ComponentTypes.h"
#include "game/save/MicSaveData.h"
#include "packages/scene/platforms/PlatformSpecificObject.h"

namespace Verrin::WildWeave::Speech {

DisableScreenModePushToTalkOnStart::DisableScreenModePushToTalkOnStart() {
    static const bool registered = (Engine::ComponentTypes::Register<DisableScreenModePushToTalkOnStart>(
                                        &DisableScreenModePushToTalkOnStart::CopyFields),
                                    true);
    (void)registered;
}

void DisableScreenModePushToTalkOnStart::CopyFields(const DisableScreenModePushToTalkOnStart& from,
                                                    DisableScreenModePushToTalkOnStart& to) {
    // Only the mask is copied; a copy gets the record from its own injection or setter.
    to._platformMask = from._platformMask;
}

void DisableScreenModePushToTalkOnStart::InjectMembers(Engine::DI::Injector& in) { in.Optional(_micSaveData); }

void DisableScreenModePushToTalkOnStart::Start() {
    if (_micSaveData != nullptr && _platformMask.Includes(PlatformSpecificObject::CurrentPlatform()))
        _micSaveData->SetUsePushToTalkInScreen(false);
}

} // namespace Verrin::WildWeave::Speech
