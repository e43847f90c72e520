#include "game/user/FieldTables.h"

#include "engine/scene/data/FieldTable.h"
#include "game/user/ToggleUserInputEventHandler.h"
#include "game/user/UserSpawnPoint.h"

namespace Verrin::WildWeave::User {

void RegisterUserFieldTables() {
    Engine::FieldTables::RegisterOnce("WildWeave.User", [] {
        Engine::FieldTableBuilder<ToggleUserInputEventHandler>("Verrin.WildWeave.User.ToggleUserInputEventHandler", "WildWeave")
            .Register();
        Engine::FieldTableBuilder<UserSpawnPoint>("Verrin.WildWeave.User.UserSpawnPoint", "WildWeave").Register();
    });
}

} // namespace Verrin::WildWeave::User
