#pragma once
// Makes a shared-material component injectable in its context (see GenericComponentInstaller), so that
// every object there that shows state through that one material receives the same instance.
#include "game/courtyard/CombineMaterialsToSingleInstance.h"
#include "game/flow/installers/injection/GenericComponentInstaller.h"

namespace Verrin::WildWeave {

class SharedMaterialsInstaller final : public GenericComponentInstaller<::WildWeave::CombineMaterialsToSingleInstance> {
public:
    SharedMaterialsInstaller();
    static void CopyFields(const SharedMaterialsInstaller& from, SharedMaterialsInstaller& to) { to.CopyComponentFrom(from); }
};

} // namespace Verrin::WildWeave
