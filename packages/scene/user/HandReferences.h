#pragma once
// The reference points of one hand in its object template (palm, forward, index finger tip, pointer;
// set in the editor) and the hand's grab handler, injected from the hand's sub-container. A copy of
// the hand points at the copies of its own tree.
#include "engine/core/Handle.h"
#include "engine/core/Ref.h"
#include "engine/di/Injector.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/Transform.h"
#include "packages/interaction/contracts/IGrabHandler.h"

namespace Verrin::Scene::User {

class HandReferences : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    HandReferences();

    void InjectMembers(Engine::DI::Injector& in) override { in(_grabHandler); }

    Engine::Transform* Palm() const { return _palm.Get(); }
    Engine::Transform* Forward() const { return _forward.Get(); }
    Engine::Transform* IndexFingerTip() const { return _indexFingerTip.Get(); }
    Engine::Transform* Pointer() const { return _pointer.Get(); }
    Interaction::Handlers::IGrabHandler* GrabHandler() const { return _grabHandler.Get(); }

    // Editor data.
    void SetReferences(Engine::Transform* palm, Engine::Transform* forward, Engine::Transform* indexFingerTip,
                       Engine::Transform* pointer) {
        _palm = palm;
        _forward = forward;
        _indexFingerTip = indexFingerTip;
        _pointer = pointer;
    }

    // The reference points; the grab handler comes from the copy's own container.
    static void CopyFields(const HandReferences& from, HandReferences& to);

protected:
    void OnAfterClone(const Engine::ComponentRemap& remap) override;

private:
    Engine::Handle<Engine::Transform> _palm;
    Engine::Handle<Engine::Transform> _forward;
    Engine::Handle<Engine::Transform> _indexFingerTip;
    Engine::Handle<Engine::Transform> _pointer;
    Engine::Ref<Interaction::Handlers::IGrabHandler> _grabHandler;
};

} // namespace Verrin::Scene::User
