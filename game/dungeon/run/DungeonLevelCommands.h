#pragma once
// The developer console's level commands, registered while this object lives (Dispose takes them back):
//
//   "loadlevel {muralID} {level}" or "loadlevel {level}" (mural 0): loads that level of the first loaded
//   mural with the id, with the InAndOut teleport effect (the event caps the level at the mural's
//   MaxLevel). Another number of words prints "Unexpected number of arguments."; an unknown mural
//   prints "Couldn't find MuralSO with ID {0}"; a word that is not a decimal integer fails the command
//   with ArgumentException (the console prints it with the help). Nothing is loaded in any of these cases.
//   "restartlevel": raises RestartDungeonLevelEvent.
//
// The console runs commands only in development mode. Main thread only.
#include <functional>
#include <string>
#include <vector>

#include "engine/di/IDisposable.h"
#include "game/mural/types/MuralSO.h"

namespace WildWeave {

class DungeonLevelCommands final : public Engine::DI::IDisposable {
public:
    static constexpr const char* LoadLevelCommand = "loadlevel";
    static constexpr const char* RestartLevelCommand = "restartlevel";

    // The murals loaded now, asked at each command.
    using MuralSource = std::function<std::vector<Verrin::WildWeave::MuralSO*>()>;

    // Replaces commands of the same names registered before.
    explicit DungeonLevelCommands(MuralSource murals);
    ~DungeonLevelCommands() override;
    void Dispose() override;

    // A decimal integer, sign allowed, nothing else; ArgumentException otherwise.
    static int32_t ParseInt(const std::string& word);

private:
    void LoadLevel(const std::vector<std::string>& words) const;

    MuralSource _murals;
    bool _registered = false;
};

} // namespace WildWeave
