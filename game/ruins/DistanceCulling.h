#pragma once
// Saves rendering work by distance from the player's view point (RuinsManager): each direct child of
// each parent is one group; a shown group farther than the hide distance has its renderers switched off,
// a hidden one nearer than the appear distance switched on again (the gap between them keeps a group
// at the border from flickering). `_ChecksPerSec` groups are checked per frame in turn, so each group is
// checked every ceil(groups / checks) frames. Groups are gathered once at start; objects added later are
// not culled, and groups or renderers destroyed by others are skipped. Works only on the platforms of
// `_PlatformMask`. Main thread only.
#include <vector>

#include "engine/core/Handle.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/Transform.h"
#include "packages/scene/platforms/Platform.h"

namespace Verrin::WildWeave::Ruins {

class DistanceCulling : public Engine::SceneComponent {
public:
    struct CullObject {
        Engine::Handle<Engine::Transform> _CullTransform;
        std::vector<Engine::Handle<Engine::Renderer>> _RenderersOfObject;
        bool _IsDisabled = false;
    };

    const std::vector<CullObject>& children() const noexcept { return _children; }
    int index() const noexcept { return _index; }

    void Start() override;
    void Update() override;

    // Editor data. (The appear distance keeps its stored name.)
    PlatformMask _PlatformMask;
    std::vector<Engine::Handle<Engine::Transform>> _Parents;
    float _HideDistance = 17.5f;
    float _AppearDistandce = 15.0f;
    // Groups checked per frame.
    int _ChecksPerSec = 4;

private:
    bool _platformIncluded = false;
    int _index = 0;
    std::vector<CullObject> _children;
};

} // namespace Verrin::WildWeave::Ruins
