#include "game/user/FieldTables.h"

#include "engine/scene/data/FieldTable.h"
#include "game/user/ToggleUserInputEventHandler.h"
#include "game/user/UserSpawnPoint.h"
#include "game/user/UserSpawnPointSetEvent.h"

namespace Verrin::WildWeave::User {

void RegisterUserFieldTables() {
    Engine::FieldTables::RegisterOnce("WildWeave.User", [] {
        Engine::FieldTableBuilder<ToggleUserInputEventHandler>("Verrin.WildWeave.User.ToggleUserInputEventHandler", "WildWeave")
            .Register();
        Engine::FieldTableBuilder<UserSpawnPoint>("Verrin.WildWeave.User.UserSpawnPoint", "WildWeave").Register();
        // A name for scene files that listen for the player's placement.
        Engine::FieldTableBuilder<UserSpawnPointSetEvent>("Verrin.WildWeave.User.UserSpawnPointSetEvent", "WildWeave").Register();
    });
}

} // namespace Verrin::WildWeave::User
