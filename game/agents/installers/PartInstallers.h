#pragma once
// The installers that bind an agent's parts in its own injection context, each from the part it is
// given (PartInstaller.h). An agent carries two BehaviorInstallers: "Actions" for its main behaviour
// and "Reactions" for its reaction system.
#include <string>

#include "game/agents/installers/PartInstaller.h"
#include "packages/ai/behaviour/IBehavior.h"
#include "packages/ai/interfaces/IAttackingBehavior.h"
#include "packages/ai/interfaces/IFleeBehavior.h"
#include "packages/ai/interfaces/IGaze.h"
#include "packages/ai/interfaces/IHover.h"
#include "packages/ai/interfaces/IMotion.h"
#include "packages/ai/interfaces/IPerception.h"
#include "packages/ai/interfaces/IProjectileAttackBehavior.h"

namespace Verrin::WildWeave::Agents::Installers {

// Binds IBehavior under _id.
class BehaviorInstaller final : public PartInstaller<AI::Interfaces::IBehavior> {
public:
    void InstallBindings() override { Container().Bind<Interface>().WithId(_id).FromInstance(&RequirePart("behaviour")); }
    std::string _id;
};

class PerceptionInstaller final : public PartInstaller<AI::Interfaces::IPerception> {
public:
    void InstallBindings() override { BindPart("perception"); }
};

class MotionInstaller final : public PartInstaller<AI::Interfaces::IMotion> {
public:
    void InstallBindings() override { BindPart("motion"); }
};

class GazeInstaller final : public PartInstaller<AI::Interfaces::IGaze> {
public:
    void InstallBindings() override { BindPart("gaze"); }
};

class AttackingBehaviorInstaller final : public PartInstaller<AI::Interfaces::IAttackingBehavior> {
public:
    void InstallBindings() override { BindPart("attacking behaviour"); }
};

class HoverInstaller final : public PartInstaller<IHover> {
public:
    void InstallBindings() override { BindPart("hover"); }
};

} // namespace Verrin::WildWeave::Agents::Installers

namespace Verrin::WildWeave::WILD_WEAVE::Agents::Installers {

class FleeBehaviorInstaller final : public WildWeave::Agents::Installers::PartInstaller<AI::Interfaces::IFleeBehavior> {
public:
    void InstallBindings() override { BindPart("flee behaviour"); }
};

} // namespace Verrin::WildWeave::WILD_WEAVE::Agents::Installers

namespace Verrin::WildWeave {

class ProjectileAttackInstaller final : public Agents::Installers::PartInstaller<AI::Interfaces::IProjectileAttackBehavior> {
public:
    void InstallBindings() override { BindPart("projectile attack"); }
};

} // namespace Verrin::WildWeave
