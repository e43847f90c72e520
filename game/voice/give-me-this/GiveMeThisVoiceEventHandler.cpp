/*
 * Answers a give-me-this request by raising a list of magic commands one after another until one
 * is consumed. SetMagicCommands checks the entries up front, which lets the event handler use them
 * without further tests. The handler passes on the target and source it was given, so the commands
 * act on the same entities as the request.
 */
#include "game/voice/give-me-this/GiveMeThisVoiceEventHandler.h"

#include <string>
#include <utility>

#include "engine/base/Exceptions.h"
#include "engine/scene/ComponentTypes.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/core/dispatch/EntityEventsNonGeneric.h"

namespace Verrin::WildWeave::Voice {

using ::Verrin::Entities::Entity;
using ::Verrin::Entities::Events::EntityEvents;
using ::Verrin::Entities::Events::EntityEventsNonGeneric;

GiveMeThisVoiceEventHandler::GiveMeThisVoiceEventHandler() {
    static const bool registered =
        (Engine::ComponentTypes::Register<GiveMeThisVoiceEventHandler>(&GiveMeThisVoiceEventHandler::CopyFields), true);
    (void)registered;
}

// Ends the subscription, which holds this object's address, if the component is destroyed while
// enabled. After an ordinary disable the flag makes it do nothing.
GiveMeThisVoiceEventHandler::~GiveMeThisVoiceEventHandler() { OnDisable(); }

void GiveMeThisVoiceEventHandler::CopyFields(const GiveMeThisVoiceEventHandler& from, GiveMeThisVoiceEventHandler& to) {
    // The list holds the commands themselves, as the editor's copy of a scene component does.
    to._magicCommands = from._magicCommands;
}

void GiveMeThisVoiceEventHandler::SetMagicCommands(std::vector<std::shared_ptr<VoiceEventInstance>> magicCommands) {
    for (std::size_t i = 0; i < magicCommands.size(); ++i) {
        const std::shared_ptr<VoiceEventInstance>& command = magicCommands[i];
        // Tested first because the next check dereferences the command. The number in the message
        // counts from 0.
        if (command == nullptr)
            throw Engine::ArgumentException("The give-me-this command " + std::to_string(i) + " is missing.", "magicCommands");
        if (!command->IsMagicCommand())
            throw Engine::ArgumentException("The give-me-this command " + command->ToString() + " is not a magic command.",
                                            "magicCommands");
    }
    // Reached only when every entry passed, so a throw leaves the previous list in place.
    _magicCommands = std::move(magicCommands);
}

void GiveMeThisVoiceEventHandler::OnEnable() {
    if (_listening) return;
    _listening = true;
    EntityEvents::Implement<&GiveMeThisVoiceEventHandler::OnGiveMeThisVoiceEvent>(this, GiveMeThisOrder);
}

void GiveMeThisVoiceEventHandler::OnDisable() {
    if (!_listening) return;
    _listening = false;
    EntityEvents::Unimplement<&GiveMeThisVoiceEventHandler::OnGiveMeThisVoiceEvent>(this);
}

void GiveMeThisVoiceEventHandler::OnGiveMeThisVoiceEvent(GiveMeThisVoiceEvent& voiceEvent, Entity target, Entity source) {
    // A copy of the list: a command's handler may change the editor data while the walk goes on.
    const std::vector<std::shared_ptr<VoiceEventInstance>> commands = _magicCommands;
    for (const std::shared_ptr<VoiceEventInstance>& command : commands) {
        // Has to come before Box, so that the event raised carries the intent of this request.
        if (command->IsConfigurable()) command->Configure(voiceEvent.Intent);
        bool wasConsumed = false;
        // An event that was not raised or not consumed passes the turn on. With three commands of
        // which the second is consumed, the third is never raised; an empty list does nothing.
        if (EntityEventsNonGeneric::TryInvoke(command->Box(), target, source, wasConsumed) && wasConsumed) return;
    }
}

} // namespace Verrin::WildWeave::Voice
