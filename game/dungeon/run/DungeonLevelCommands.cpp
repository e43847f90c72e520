/*
 * Connects two console commands to entity events. The constructor registers both names and Dispose
 * removes them; in between, LoadLevel turns the typed words into numbers, looks the mural up in
 * the source and raises a scene load, while the restart command raises its event directly.
 */
#include "game/dungeon/run/DungeonLevelCommands.h"

#include <charconv>

#include "engine/base/Exceptions.h"
#include "engine/console/DeveloperConsole.h"
#include "game/dungeon/RestartDungeonLevelEvent.h"
#include "game/flow/events/SceneEvents.h"
#include "packages/entities/core/dispatch/EntityEvents.h"

namespace WildWeave {

using Engine::DeveloperConsole;
using Verrin::Entities::Events::EntityEvents;

DungeonLevelCommands::DungeonLevelCommands(MuralSource murals) : _murals(std::move(murals)) {
    for (const char* name : {LoadLevelCommand, RestartLevelCommand}) DeveloperConsole::UnregisterCommand(name);
    // The callback captures this, so the registration must not outlast the object; the destructor
    // calls Dispose for that reason.
    DeveloperConsole::RegisterCommand(LoadLevelCommand,
                                      "Loads the given level. Format can either be 'loadlevel {muralID} {level}' or "
                                      "'loadlevel {level}', where the default mural ID is 0",
                                      [this](const std::vector<std::string>& words) { LoadLevel(words); });
    DeveloperConsole::RegisterCommand(RestartLevelCommand, "Restarts the current level",
                                      [](const std::vector<std::string>&) { EntityEvents::Invoke(RestartDungeonLevelEvent{}); });
    _registered = true;
}

DungeonLevelCommands::~DungeonLevelCommands() { Dispose(); }

void DungeonLevelCommands::Dispose() {
    // Without the flag, destroying an object already disposed would unregister the names again,
    // even if a newer object had registered them since.
    if (!_registered) return;
    _registered = false;
    for (const char* name : {LoadLevelCommand, RestartLevelCommand}) DeveloperConsole::UnregisterCommand(name);
}

int32_t DungeonLevelCommands::ParseInt(const std::string& word) {
    const char* begin = word.data();
    const char* end = begin + word.size();
    // from_chars accepts a leading minus but no plus, so "+5" is read from the 5.
    if (begin != end && *begin == '+') ++begin;
    int32_t value = 0;
    const auto [ptr, error] = std::from_chars(begin, end, value);
    // Rejects an empty word or a lone "+", a value outside int32_t such as "3000000000", and
    // trailing text such as "12a", where parsing stops at the a.
    if (begin == end || error != std::errc() || ptr != end)
        throw Engine::ArgumentException("'" + word + "' is not a whole number in range.");
    return value;
}

void DungeonLevelCommands::LoadLevel(const std::vector<std::string>& words) const {
    if (words.empty() || words.size() > 2) {
        DeveloperConsole::Print("Unexpected number of arguments.");
        return;
    }
    // "2 7" gives mural 2, level 7; "7" alone gives mural 0, level 7. Both words are parsed before
    // the lookup, so a bad one throws before any event is raised.
    const int32_t muralId = words.size() == 2 ? ParseInt(words[0]) : 0;
    const int32_t level = ParseInt(words.back());
    Verrin::WildWeave::MuralSO* found = nullptr;
    // Calling an empty std::function would throw; skipping it ends in the "Couldn't find" message
    // instead.
    if (_murals)
        for (Verrin::WildWeave::MuralSO* mural : _murals())
            if (mural != nullptr && mural->ID() == muralId) {
                found = mural;
                break;
            }
    if (found == nullptr) {
        DeveloperConsole::Print("Couldn't find MuralSO with ID " + std::to_string(muralId));
        return;
    }
    EntityEvents::Invoke(Verrin::WildWeave::LoadDungeonSceneEvent(found, level, Verrin::WildWeave::TeleportEffectType::InAndOut));
}

} // namespace WildWeave
