#pragma once
// What a spoken specifier does to each summoned object ("big", "tiny"): a specifier component maps its
// words to one action. Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "game/concepts/AbstractEntityConceptResolver.h"
#include "packages/entities/core/BoxedValue.h"
#include "packages/entities/core/Entity.h"

namespace Verrin::WildWeave::Voice {

class SpecifierAction {
public:
    virtual ~SpecifierAction() = default;
    virtual void ExecuteAction(::Verrin::Entities::Entity targetEntity) = 0;

protected:
    SpecifierAction() = default;
    SpecifierAction(const SpecifierAction&) = default;
    SpecifierAction& operator=(const SpecifierAction&) = default;
};

// Sets the multiplier of the entity's concept (the resolver's path from it) to a fixed amount.
class SetConceptMultiplierAction final : public SpecifierAction {
public:
    void ExecuteAction(::Verrin::Entities::Entity targetEntity) override;

    ::WildWeave::AbstractEntityConceptResolver _conceptResolver;
    float _multiplierToSet = 1.0f;
};

// Adds a component value unless the entity has one of its type; an empty value adds nothing.
class AddComponentAction final : public SpecifierAction {
public:
    void ExecuteAction(::Verrin::Entities::Entity targetEntity) override;

    ::Verrin::Entities::BoxedValue _component;
};

struct SpecifierComponent {
    // Compared exactly with the spoken specifiers.
    std::vector<std::string> _specifiers;
    std::shared_ptr<SpecifierAction> _action;
};

} // namespace Verrin::WildWeave::Voice
