#pragma once
// A trigger volume on a hand that offers the grabbables touching it as scored candidates. A copy (a
// hand's template) keeps the editor data, pointed at its own tree.
//
// GetGrabCandidates() is lazy: each step of the walk scores one more entry, so a caller that stops early
// pays for no more. Walking a sequence again starts a fresh evaluation.
#include <cstddef>
#include <iterator>

#include "engine/math/Vector3.h"
#include "engine/scene/SceneComponent.h"
#include "packages/common/math/LineSegment.h"
#include "packages/interaction/grabbing/GrabCandidate.h"

namespace Verrin::Interaction::Handlers {

class GrabTrigger;

// The state of one evaluation; what it holds is the trigger's business.
struct GrabCandidateCursor {
    std::size_t index = 0;
    bool gazeMode = false;
    Engine::Vector3 triggerPosition;
    Common::LineSegment gazeSegment;
};

class GrabCandidateSequence {
public:
    class iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = GrabCandidate;
        using difference_type = std::ptrdiff_t;
        using pointer = const GrabCandidate*;
        using reference = const GrabCandidate&;

        iterator() = default;
        const GrabCandidate& operator*() const { return _current; }
        const GrabCandidate* operator->() const { return &_current; }
        iterator& operator++();
        void operator++(int) { ++*this; }
        friend bool operator==(const iterator& a, const iterator& b) { return a._trigger == b._trigger; }

    private:
        friend class GrabCandidateSequence;
        explicit iterator(GrabTrigger* trigger);
        GrabTrigger* _trigger = nullptr; // frame-local: the walk's cursor; null once the walk has ended
        GrabCandidateCursor _cursor;
        GrabCandidate _current;
    };

    explicit GrabCandidateSequence(GrabTrigger* trigger) : _trigger(trigger) {}
    iterator begin() const { return iterator(_trigger); }
    iterator end() const { return iterator(); }

private:
    GrabTrigger* _trigger; // frame-local: a sequence is walked where it is made
};

class GrabTrigger : public Engine::SceneComponent {
public:
    GrabCandidateSequence GetGrabCandidates() { return GrabCandidateSequence(this); }
    virtual bool HasAnyCandidates() = 0;
    // Whether the hand's own colliders stop colliding with an object grabbed through this trigger.
    virtual bool ShouldDisableHandCollisionOnGrab() const = 0;

protected:
    friend class GrabCandidateSequence::iterator;
    // Prepares a fresh evaluation.
    virtual void BeginCandidates(GrabCandidateCursor& cursor) = 0;
    // The next candidate of the evaluation; false when there is none left.
    virtual bool NextCandidate(GrabCandidateCursor& cursor, GrabCandidate& candidate) = 0;
};

inline GrabCandidateSequence::iterator::iterator(GrabTrigger* trigger) : _trigger(trigger) {
    if (_trigger == nullptr) return;
    _trigger->BeginCandidates(_cursor);
    ++*this;
}

inline GrabCandidateSequence::iterator& GrabCandidateSequence::iterator::operator++() {
    if (_trigger != nullptr && !_trigger->NextCandidate(_cursor, _current)) _trigger = nullptr;
    return *this;
}

} // namespace Verrin::Interaction::Handlers
