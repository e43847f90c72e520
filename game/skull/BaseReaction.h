#pragma once
// A reaction to an entity event. While enabled it is in the one list of its event type, ordered by
// importance (highest first, ties in the order they were enabled); the list listens to the event on
// every target in the After band at order 0 while it holds any reaction.
//
// On each event the list asks IsValid down the list and stops at the first reaction less important
// than the best valid one; of the valid reactions of that importance one, drawn with the engine's
// random numbers, is executed, and the event is consumed when that reaction ConsumesEvent. A reaction
// switched off by another one during the pass is no longer asked. What IsValid or Execute throws is
// logged; the pass goes on without that reaction. Main thread only.
#include <algorithm>
#include <cstdint>
#include <exception>
#include <vector>

#include "engine/base/Delegate.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/skull/Reaction.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/dispatch/EntityEvents.h"

namespace WildWeave {

template <class TEvent>
class BaseReaction : public Reaction {
public:
    static constexpr int32_t ListenOrder = 0;

    BaseReaction() = default;
    // A copy is a new reaction: off, in no list.
    BaseReaction(const BaseReaction& other) : Reaction() { (void)other; }
    BaseReaction& operator=(const BaseReaction&) = delete;
    ~BaseReaction() override { Unlist(this); }

    // Asked for every event while enabled; may also note what it saw.
    virtual bool IsValid(TEvent& entityEvent, Verrin::Entities::Entity target, Verrin::Entities::Entity source) = 0;
    virtual void Execute(TEvent& entityEvent, Verrin::Entities::Entity target, Verrin::Entities::Entity source) = 0;
    virtual bool ConsumesEvent() const { return false; }

    // The enabled reactions of TEvent in the order they are asked.
    static const std::vector<BaseReaction*>& EnabledReactions() noexcept { return Reactions(); }

    // One pass over the enabled reactions; answers whether the executed one consumes the event.
    static bool React(TEvent& entityEvent, Verrin::Entities::Entity target, Verrin::Entities::Entity source) {
        // A copy: reactions may switch each other on or off while they run.
        const std::vector<BaseReaction*> reactions = Reactions();
        std::vector<BaseReaction*> best;
        int32_t bestImportance = 0;
        for (BaseReaction* reaction : reactions) {
            if (!IsListed(reaction)) continue;
            const int32_t importance = reaction->Importance();
            if (!best.empty() && importance < bestImportance) break;
            bool valid = false;
            try {
                valid = reaction->IsValid(entityEvent, target, source);
            } catch (...) {
                Engine::Log::Exception(std::current_exception());
            }
            if (!valid) continue;
            if (best.empty()) bestImportance = importance;
            best.push_back(reaction);
        }
        // Reactions asked later may have switched off one that was valid.
        std::erase_if(best, [](BaseReaction* reaction) { return !IsListed(reaction); });
        if (best.empty()) return false;
        BaseReaction* chosen = best[best.size() == 1 ? 0 : static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int32_t>(best.size())))];
        const bool consumes = chosen->ConsumesEvent();
        try {
            chosen->Execute(entityEvent, target, source);
        } catch (...) {
            Engine::Log::Exception(std::current_exception());
        }
        return consumes;
    }

protected:
    void OnEnabled() override {
        std::vector<BaseReaction*>& reactions = Reactions();
        const int32_t importance = Importance();
        const auto at = std::find_if(reactions.begin(), reactions.end(),
                                     [importance](BaseReaction* other) { return other->Importance() < importance; });
        reactions.insert(at, this);
        if (reactions.size() == 1) Verrin::Entities::Events::EntityEvents::SubscribeTo<TEvent>(Listener(), ListenOrder);
    }
    void OnDisabled() override { Unlist(this); }

private:
    using ListenerDelegate = Engine::Delegate<void(TEvent&, Verrin::Entities::Entity, Verrin::Entities::Entity)>;

    static std::vector<BaseReaction*>& Reactions() noexcept {
        static std::vector<BaseReaction*> reactions;
        return reactions;
    }
    static bool IsListed(const BaseReaction* reaction) {
        const std::vector<BaseReaction*>& reactions = Reactions();
        return std::find(reactions.begin(), reactions.end(), reaction) != reactions.end();
    }
    static void Unlist(BaseReaction* reaction) {
        std::vector<BaseReaction*>& reactions = Reactions();
        const auto at = std::find(reactions.begin(), reactions.end(), reaction);
        if (at == reactions.end()) return;
        reactions.erase(at);
        if (reactions.empty()) Verrin::Entities::Events::EntityEvents::UnsubscribeFrom<TEvent>(Listener());
    }
    static ListenerDelegate Listener() { return ListenerDelegate::From(&OnEvent); }
    static void OnEvent(TEvent& entityEvent, Verrin::Entities::Entity target, Verrin::Entities::Entity source) {
        if (React(entityEvent, target, source)) Verrin::Entities::Events::EntityEvents::ConsumeEvent();
    }
};

} // namespace WildWeave
