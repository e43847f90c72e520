/*
 * Stands in for a real touchable in the touch handler tests. StartTouch and StopTouch count their
 * calls and keep the list behind IsTouched and TouchedBy, while the event subscriptions and
 * Destroy do nothing. A test sets the enabled flag directly and reads the counters afterwards.
 */
#pragma once
// A touchable that counts its touches.
#include <string>
#include <vector>

#include "engine/scene/SceneComponent.h"
#include "engine/scene/SceneObject.h"
#include "packages/common/transforms/TransformWrapper.h"
#include "packages/interaction/contracts/AttributesHandler.h"
#include "packages/interaction/contracts/ITouchable.h"

namespace Verrin::Interaction::Handlers::Tests {

class FakeTouchable final : public Engine::SceneComponent, public Interactables::ITouchable {
public:
    bool IsEnabled() const override { return enabled; }
    void SetIsEnabled(bool value) override { enabled = value; }
    Attributes::AttributesHandler& AttributesHandler() override { return _attributes; }
    Common::ITransform& Transform() const override { return _wrapper; }
    void SubscribeDestroyedEvent(const DestroyedEventHandler&) override {}
    void UnsubscribeDestroyedEvent(const DestroyedEventHandler&) override {}
    std::string Name() const override { return sceneObject().name(); }
    // Constant, even once the scene object is being destroyed, and no destroyed event is raised
    // either.
    bool IsDestroyed() const override { return false; }
    void Destroy() override {}
    void SubscribeStartTouchEvent(const Interactables::TouchEventHandler&) override {}
    void UnsubscribeStartTouchEvent(const Interactables::TouchEventHandler&) override {}
    void SubscribeStopTouchEvent(const Interactables::TouchEventHandler&) override {}
    void UnsubscribeStopTouchEvent(const Interactables::TouchEventHandler&) override {}
    bool IsTouched() const override { return !_by.empty(); }
    std::vector<Handlers::ITouchHandler*> TouchedBy() const override { return _by; }
    void StartTouch(Handlers::ITouchHandler& handler) override {
        ++starts;
        _by.push_back(&handler);
    }
    // Empties the whole list whichever handler stops: after starts from two handlers, one stop
    // already makes IsTouched false. Use it with a single handler.
    void StopTouch(Handlers::ITouchHandler&) override {
        ++stops;
        _by.clear();
    }

    // Separate from the component's own switch: setting it changes only what IsEnabled answers.
    bool enabled = true;
    int starts = 0;
    int stops = 0;

private:
    Attributes::AttributesHandler _attributes{*this};
    mutable Common::TransformWrapper _wrapper;
    std::vector<Handlers::ITouchHandler*> _by;
};

} // namespace Verrin::Interaction::Handlers::Tests
