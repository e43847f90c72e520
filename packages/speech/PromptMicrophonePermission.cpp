/*
 * Turns the platform's answer to one permission request into a global entity event. The request
 * runs from a load-time hook, and a permission already held ends it early, with neither a request
 * nor an event.
 */
#include "packages/speech/PromptMicrophonePermission.h"

#include "engine/scene/RuntimeInitialize.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/speech/MicrophoneEvents.h"
#include "packages/speech/MicrophonePermission.h"

namespace Verrin::Speech {

void PromptMicrophonePermission::OnInitialize() {
    if (MicrophonePermission::HasPermission()) return;
    // Nothing is captured, so the answer may arrive long after OnInitialize has returned.
    MicrophonePermission::RequestPermission([](bool granted) {
        using Entities::Events::EntityEvents;
        if (granted) EntityEvents::Invoke(MicPermissionGrantedEvent{});
        else EntityEvents::Invoke(MicPermissionDeniedEvent{});
    });
}

void RegisterLoadTimeHooks() {
    Engine::RuntimeInitialize::Register(Engine::LoadType::SubsystemRegistration, "PromptMicrophonePermission.OnInitialize",
                                        &PromptMicrophonePermission::OnInitialize);
}

} // namespace Verrin::Speech
