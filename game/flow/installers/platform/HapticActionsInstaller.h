#pragma once
// Binds the haptic action assets of the editor list: each, in list order, as the container's
// initialise and dispose contracts (as far as the asset implements them) from that asset, queued for
// injection; then IHapticAction to a new RuntimeHapticAction at every resolution. An entry that is
// empty or destroyed is skipped with a logged error naming its place in the list. The assets are
// engine objects: they must outlive the container.
#include <vector>

#include "engine/core/Handle.h"
#include "engine/di/Installer.h"
#include "packages/input/haptics/BaseHapticActionSO.h"

namespace Verrin::WildWeave {

class HapticActionsInstaller final : public Engine::DI::Installer {
public:
    using HapticAction = Input::BaseHapticActionSO<>;

    // Editor data.
    void SetHapticActions(std::vector<HapticAction*> hapticActions);

    void InstallBindings() override;

private:
    std::vector<Engine::Handle<HapticAction>> HapticActions;
};

} // namespace Verrin::WildWeave
