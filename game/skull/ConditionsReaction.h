#pragma once
// A taking reaction (ReactionImplement) whose validity is its list of conditions: valid when every
// condition passes, asked in list order up to the first that fails; empty entries are skipped and an
// empty list passes. A condition typed for TEvent is asked the typed test, any other the untyped one
// (so a condition typed for another event type fails). Execute is the subclass's. Main thread only.
#include <memory>
#include <vector>

#include "game/skull/BaseReaction.h"
#include "game/skull/ReactionCondition.h"

namespace WildWeave {

// A reaction that carries conditions; the Reactor injects them with the reaction.
class IConditionalReaction {
public:
    virtual ~IConditionalReaction() = default;
    virtual const std::vector<std::shared_ptr<ReactionCondition<>>>& Conditions() const = 0;
};

template <class TEvent>
class ConditionsReaction : public ReactionImplement<TEvent>, public IConditionalReaction {
public:
    std::vector<std::shared_ptr<ReactionCondition<>>> _conditions;

    const std::vector<std::shared_ptr<ReactionCondition<>>>& Conditions() const override { return _conditions; }

    bool IsValid(TEvent& entityEvent, Verrin::Entities::Entity target, Verrin::Entities::Entity source) override {
        for (const std::shared_ptr<ReactionCondition<>>& condition : _conditions) {
            if (condition == nullptr) continue;
            auto* typed = dynamic_cast<ReactionCondition<TEvent>*>(condition.get());
            const bool passes = typed != nullptr ? typed->IsValid(entityEvent, target, source) : condition->IsValid(target, source);
            if (!passes) return false;
        }
        return true;
    }
};

} // namespace WildWeave
