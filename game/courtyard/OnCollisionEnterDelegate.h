#pragma once
// Hands its object's collision contacts to whoever listens (creature behaviours learn of hits on body
// parts). Callbacks may be added and removed at any time, also from inside a callback: a raise runs
// the callbacks listed when it began. Main thread only.
#include "engine/core/CallbackList.h"
#include "engine/physics/Collision.h"
#include "engine/scene/SceneComponent.h"

namespace WildWeave {

class OnCollisionEnterDelegate : public Engine::SceneComponent {
public:
    Engine::CallbackList<void(const Engine::Collision&)>& onCollisionEnterCallback() noexcept { return _onCollisionEnter; }

    void OnCollisionEnter(const Engine::Collision& collision) override { _onCollisionEnter.Invoke(collision); }

private:
    Engine::CallbackList<void(const Engine::Collision&)> _onCollisionEnter;
};

} // namespace WildWeave
