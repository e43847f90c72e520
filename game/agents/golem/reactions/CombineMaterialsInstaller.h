#pragma once
// Makes a creature's one shared material instance injectable in its own context (see
// GenericComponentInstaller), where its reactions and attacks tween its emission.
#include "game/courtyard/CombineMaterialsToSingleInstance.h"
#include "game/flow/installers/injection/GenericComponentInstaller.h"

namespace Verrin::WildWeave::Agents::Golem {

class CombineMaterialsInstaller final : public GenericComponentInstaller<::WildWeave::CombineMaterialsToSingleInstance> {
public:
    CombineMaterialsInstaller();
    static void CopyFields(const CombineMaterialsInstaller& from, CombineMaterialsInstaller& to) { to.CopyComponentFrom(from); }
};

} // namespace Verrin::WildWeave::Agents::Golem
