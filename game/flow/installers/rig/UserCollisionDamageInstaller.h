/*
 * A thin subclass that fixes the generic component installer to one component type and forwards
 * field copying to the base, so that it adds no state itself.
 */
#pragma once
// Makes the scene's user-collision damage injectable (see GenericComponentInstaller).
#include "game/damage/UserCollisionDamage.h"
#include "game/flow/installers/injection/GenericComponentInstaller.h"

namespace Verrin::WildWeave {

class UserCollisionDamageInstaller final : public GenericComponentInstaller<Damage::UserCollisionDamage> {
public:
    UserCollisionDamageInstaller();
    static void CopyFields(const UserCollisionDamageInstaller& from, UserCollisionDamageInstaller& to) { to.CopyComponentFrom(from); }
};

} // namespace Verrin::WildWeave
