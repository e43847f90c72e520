#pragma once
// Lets magic lift every part of a creature: on waking it gives the creature's entity and, depth first,
// every entity below it the configured telekinesis hover-duration and settings components. With
// _replaceIfAlreadyAdded off an entity that already has one keeps it (its children still receive theirs).
// Entities that join the tree later get nothing. Namespace Verrin::WildWeave::Agents. Main thread only.
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "game/magic/TelekinesisHoverDurationComponent.h"
#include "game/magic/TelekinesisSettingsComponent.h"
#include "packages/entities/core/Entity.h"

namespace Verrin::WildWeave::Agents {

class AddTelekinesisComponentsToChildren final : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    AddTelekinesisComponentsToChildren();
    static void CopyFields(const AddTelekinesisComponentsToChildren& from, AddTelekinesisComponentsToChildren& to);

    void InjectMembers(Engine::DI::Injector& in) override;
    void AddToEntity(::Verrin::Entities::Entity entity) const;

    // Editor data.
    ::WildWeave::TelekinesisHoverDurationComponent _durationComponent = ::WildWeave::TelekinesisHoverDurationComponent::Default;
    ::WildWeave::TelekinesisSettingsComponent _settingsComponent = ::WildWeave::TelekinesisSettingsComponent::Default;
    bool _replaceIfAlreadyAdded = true;

protected:
    void Awake() override;

private:
    ::Verrin::Entities::Entity _entity;
};

} // namespace Verrin::WildWeave::Agents
