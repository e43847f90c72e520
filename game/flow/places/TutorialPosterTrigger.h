#pragma once
// The area in front of the tutorial posters. Colliders on a layer of `_userLayerMask` entering its
// trigger volume raise PosterTriggerEvent, leaving it PosterExitTriggerEvent; other layers are ignored.
// Before its first frame it raises PosterExitTriggerEvent, so the posters start hidden. The two events
// are shared by every area of the scene, so each area drives every poster group; the engine's state
// keeps them. Main thread only.
#include "engine/core/CallbackList.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/SceneComponent.h"

namespace Verrin::WildWeave {

class TutorialPosterTrigger : public Engine::SceneComponent {
public:
    using PosterTrigger = Engine::CallbackList<void()>;

    static PosterTrigger& PosterTriggerEvent();
    static PosterTrigger& PosterExitTriggerEvent();

    static void CopyFields(const TutorialPosterTrigger& from, TutorialPosterTrigger& to);

    // Editor data.
    void SetUserLayerMask(Engine::LayerMask mask) { _userLayerMask = mask; }

protected:
    void Start() override;
    void OnTriggerEnter(Engine::Collider& other) override;
    void OnTriggerExit(Engine::Collider& other) override;

private:
    bool IsUser(const Engine::Collider& other) const;

    Engine::LayerMask _userLayerMask;
};

} // namespace Verrin::WildWeave
