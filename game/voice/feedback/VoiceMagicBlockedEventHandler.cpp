/*
 * Answers a refused voice command with one message at most: OnVoiceMagicBlocked tries the touch
 * tutorial, the subtitle and the tip in that order, and the first that applies ends the call.
 * OnEnable and OnDisable add and remove the subscription, with _subscribed keeping the two
 * balanced. The messages and the lifetime are editor data, while the services arrive through
 * InjectMembers.
 */
#include "game/voice/feedback/VoiceMagicBlockedEventHandler.h"

#include "engine/scene/ComponentTypes.h"
#include "game/concepts/components/UserInTouchTutorialComponent.h"
#include "packages/common/timing/DelayedInvoke.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/scene/platforms/PlatformSpecificObject.h"

namespace Verrin::WildWeave::Voice {

using ::Verrin::Entities::Events::EntityEvents;
using ::WildWeave::Touch::ITutorialTip;
using ::WildWeave::Touch::TutorialTipInstance;

VoiceMagicBlockedEventHandler::VoiceMagicBlockedEventHandler() {
    // The function-local static makes the registration run at the first construction only; the
    // comma expression gives it a value to hold.
    static const bool registered = (Engine::ComponentTypes::Register<VoiceMagicBlockedEventHandler>(
                                        &VoiceMagicBlockedEventHandler::CopyFields),
                                    true);
    (void)registered;
}

// The subscription flag stays behind on purpose: a copy that took over a true _subscribed would
// return early from its own OnEnable and never hear the event.
void VoiceMagicBlockedEventHandler::CopyFields(const VoiceMagicBlockedEventHandler& from, VoiceMagicBlockedEventHandler& to) {
    to._tutorialTipMessage = from._tutorialTipMessage;
    to._subtitleMessage = from._subtitleMessage;
    to._messageLifetime = from._messageLifetime;
}

void VoiceMagicBlockedEventHandler::InjectMembers(Engine::DI::Injector& in) {
    in(_subtitles);
    in(_userEntities);
    // The tip service may be unbound; the handler then has a null pointer to test for before
    // showing a tip.
    in.Optional(_tutorialTip);
}

void VoiceMagicBlockedEventHandler::OnEnable() {
    if (_subscribed) return;
    _subscribed = true;
    EntityEvents::Implement<&VoiceMagicBlockedEventHandler::OnVoiceMagicBlocked>(this, Order);
}

void VoiceMagicBlockedEventHandler::OnDisable() {
    if (!_subscribed) return;
    _subscribed = false;
    EntityEvents::Unimplement<&VoiceMagicBlockedEventHandler::OnVoiceMagicBlocked>(this);
}

void VoiceMagicBlockedEventHandler::OnVoiceMagicBlocked(VoiceMagicBlockedEvent&) {
    if (_userEntities != nullptr && _userEntities->User.Has<::WildWeave::UserInTouchTutorialComponent>()) return;

    const Platform platform = PlatformSpecificObject::CurrentPlatform();
    if (_subtitleMessage.PlatformMask.Includes(platform)) {
        if (::Verrin::UI::ISubtitles* subtitles = _subtitles.Get())
            subtitles->Add(_subtitleMessage.MessageToDisplay, _messageLifetime);
        // Outside the null check: a listed platform without a subtitle service shows nothing and
        // does not fall back to the tip.
        return;
    }

    ITutorialTip* tips = _tutorialTip.Get();
    const ::WildWeave::Touch::VoiceBlockedTipSO* tip = _tutorialTipMessage.VoiceBlockedTipSO.Get();
    if (!_tutorialTipMessage.PlatformMask.Includes(platform) || tips == nullptr || tip == nullptr) return;
    // Identifies this showing, not the tip asset. With a 5 s lifetime and refusals at 0 s and 3 s,
    // the first timer finds another instance at 5 s and leaves the second showing open until 8 s,
    // provided the service gives each showing its own instance.
    const TutorialTipInstance shown = tips->DisplayTip(*tip, false, false);
    // The close holds only the service's checked reference, so it outlives this component safely.
    const Engine::Ref<ITutorialTip> service = _tutorialTip;
    Common::DelayedInvoke::DelayUnscaled(Engine::Action::FromLambda(this, [service, shown] {
                                             ITutorialTip* current = service.Get();
                                             if (current != nullptr && current->CurrentInstance() == shown) current->Close(false);
                                         }),
                                         _messageLifetime);
}

} // namespace Verrin::WildWeave::Voice
