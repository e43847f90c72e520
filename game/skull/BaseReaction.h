#pragma once
// A reaction to one entity event type. While enabled it is in the one list of its event type, sorted
// by descending importance (ties in the order they were enabled); the list and a scratch list of
// candidates live for the whole run. The listener that runs OnEvent belongs to the listening mode
// (ReactionImplement, ReactionSubscribeTo) and is registered once, when the first reaction of that mode
// and type is created; with no reaction enabled it finds nothing and leaves the event alone.
//
// OnEvent walks the list, asking IsValid of every reaction down to the importance of the first valid
// one and stopping at the first less important one; one of the valid reactions of that importance is
// drawn uniformly with the engine's random numbers (a single one without a draw), executed, and asked
// ShouldConsumeEvent; true consumes the event. What Execute or ShouldConsumeEvent throws is logged and
// the event is then not consumed. What Importance or IsValid throws ends the pass without running a
// reaction and reaches the entity framework (which logs it); so does switching a reaction of the same
// type on or off from inside IsValid (InvalidOperationException). Switching from Execute is allowed.
// IsValid must not change state: it is asked of reactions that are not chosen.
//
// Main thread only.
#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <vector>

#include "engine/base/Delegate.h"
#include "engine/base/Exceptions.h"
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
    ~BaseReaction() override { Unlist(); }

    // Negative when this reaction sorts before other (it is the more important).
    int CompareTo(const BaseReaction& other) const {
        const int32_t mine = Importance(), theirs = other.Importance();
        return theirs < mine ? -1 : (theirs > mine ? 1 : 0);
    }

    virtual bool IsValid(TEvent& entityEvent, Verrin::Entities::Entity target, Verrin::Entities::Entity source) = 0;
    virtual void Execute(TEvent& entityEvent, Verrin::Entities::Entity target, Verrin::Entities::Entity source) = 0;
    virtual bool ShouldConsumeEvent() const = 0;

    // The enabled reactions of TEvent in the order they are asked.
    static const std::vector<BaseReaction*>& EnabledReactions() noexcept { return Shared().reactions; }

    // The dispatcher of TEvent; the entity framework calls it.
    static void OnEvent(TEvent& entityEvent, Verrin::Entities::Entity target, Verrin::Entities::Entity source) {
        SharedLists& shared = Shared();
        // An event of the same type raised at once from Execute dispatches inside this one: it uses
        // the scratch list past this pass's candidates.
        const std::size_t first = shared.candidates.size();
        struct ClearCandidates {
            std::vector<BaseReaction*>& candidates;
            std::size_t first;
            ~ClearCandidates() { candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(first), candidates.end()); }
        } clear{shared.candidates, first};

        const uint64_t version = shared.version;
        int32_t best = INT32_MIN;
        for (std::size_t i = 0; i < shared.reactions.size(); ++i) {
            BaseReaction* reaction = shared.reactions[i];
            const int32_t importance = reaction->Importance();
            if (importance < best) break;
            const bool valid = reaction->IsValid(entityEvent, target, source);
            if (shared.version != version)
                throw Engine::InvalidOperationException("Reactions of an event type were switched while their validity was asked.");
            if (!valid) continue;
            shared.candidates.push_back(reaction);
            best = std::max(best, importance);
        }
        const std::size_t count = shared.candidates.size() - first;
        if (count == 0) return;
        const std::size_t drawn = count == 1 ? 0 : static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int32_t>(count)));
        BaseReaction* chosen = shared.candidates[first + drawn];
        try {
            chosen->Execute(entityEvent, target, source);
            if (chosen->ShouldConsumeEvent()) Verrin::Entities::Events::EntityEvents::ConsumeEvent();
        } catch (...) {
            Engine::Log::Exception(std::current_exception());
        }
    }

protected:
    using Listener = Engine::Delegate<void(TEvent&, Verrin::Entities::Entity, Verrin::Entities::Entity)>;
    static Listener Dispatcher() { return Listener::From(&OnEvent); }

    void OnEnable() override {
        SharedLists& shared = Shared();
        const int32_t importance = Importance();
        const auto at = std::upper_bound(shared.reactions.begin(), shared.reactions.end(), importance,
                                         [](int32_t value, const BaseReaction* other) { return value > other->Importance(); });
        shared.reactions.insert(at, this);
        ++shared.version;
    }
    void OnDisable() override { Unlist(); }

private:
    struct SharedLists {
        std::vector<BaseReaction*> reactions;
        std::vector<BaseReaction*> candidates;
        // Bumped by every change of reactions, so a walk can tell that its list changed.
        uint64_t version = 0;
    };
    static SharedLists& Shared() noexcept {
        static SharedLists shared;
        return shared;
    }
    void Unlist() {
        SharedLists& shared = Shared();
        const auto at = std::find(shared.reactions.begin(), shared.reactions.end(), this);
        if (at == shared.reactions.end()) return;
        shared.reactions.erase(at);
        ++shared.version;
    }
};

// A reaction that takes its event: its dispatcher listens in the During band at order 0 and every
// occurrence that runs a reaction is consumed.
template <class TEvent>
class ReactionImplement : public BaseReaction<TEvent> {
public:
    ReactionImplement() { RegisterOnce(); }
    ReactionImplement(const ReactionImplement& other) : BaseReaction<TEvent>(other) {}
    bool ShouldConsumeEvent() const override { return true; }

private:
    static void RegisterOnce() {
        static const bool registered =
            (Verrin::Entities::Events::EntityEvents::Implement<TEvent>(BaseReaction<TEvent>::Dispatcher(), BaseReaction<TEvent>::ListenOrder),
             true);
        (void)registered;
    }
};

} // namespace WildWeave
