#pragma once
// Makes the golem's waking pose injectable in its own context (see GenericComponentInstaller), where its
// waking reaction receives it.
#include "game/agents/golem/reactions/GolemWakeUpAnimation.h"
#include "game/flow/installers/injection/GenericComponentInstaller.h"

namespace Verrin::WildWeave::Agents::Golem {

class GolemWakeupInstaller final : public GenericComponentInstaller<GolemWakeUpAnimation> {
public:
    GolemWakeupInstaller();
    static void CopyFields(const GolemWakeupInstaller& from, GolemWakeupInstaller& to) { to.CopyComponentFrom(from); }
};

} // namespace Verrin::WildWeave::Agents::Golem
