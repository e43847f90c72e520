/*
 * Start gathers the renderers under each parent's children into groups, and Update walks these in
 * a ring, a few per frame, switching a group's renderers when its distance crosses a limit. The
 * ring position and each group's hidden flag carry over between frames, so renderers are touched
 * only on a change.
 */
#include "game/ruins/DistanceCulling.h"

#include "engine/math/Vector3.h"
#include "engine/scene/SceneObject.h"
#include "game/ruins/RuinsManager.h"
#include "packages/scene/platforms/PlatformSpecificObject.h"

namespace Verrin::WildWeave::Ruins {

namespace {
void SwitchRenderers(const std::vector<Engine::Handle<Engine::Renderer>>& renderers, bool enabled) {
    for (const auto& renderer : renderers)
        if (renderer) renderer->SetEnabled(enabled);
}
} // namespace

void DistanceCulling::Start() {
    // Decided once; Update relies on this result and does nothing on other platforms.
    _platformIncluded = _PlatformMask.Includes(PlatformSpecificObject::CurrentPlatform());
    if (!_platformIncluded) return;
    _children.clear();
    std::vector<Engine::Renderer*> found;
    for (const auto& parent : _Parents) {
        if (!parent) continue;
        for (std::size_t i = 0; i < parent->childCount(); ++i) {
            Engine::Transform& child = parent->GetChild(i);
            found.clear();
            child.GetComponentsInChildren(found);
            // A child without renderers would only use up checks.
            if (found.empty()) continue;
            CullObject group;
            group._CullTransform = &child;
            group._RenderersOfObject.assign(found.begin(), found.end());
            _children.push_back(std::move(group));
        }
    }
}

void DistanceCulling::Update() {
    if (!_platformIncluded || _ChecksPerSec <= 0 || _children.empty()) return;
    const int count = static_cast<int>(_children.size());
    for (int check = 0; check < _ChecksPerSec; ++check) {
        // Start clears the groups but not the index, so it is brought back into range before use.
        if (_index >= count) _index = 0;
        CullObject& group = _children[static_cast<std::size_t>(_index)];
        // A destroyed group still uses up its turn, so the ring moves on.
        if (group._CullTransform) {
            const float distance = Engine::Vector3::Distance(RuinsManager::GetPlayerPos(), group._CullTransform->position());
            if (!group._IsDisabled && distance > _HideDistance) {
                SwitchRenderers(group._RenderersOfObject, false);
                group._IsDisabled = true;
            } else if (group._IsDisabled && distance < _AppearDistandce) {
                SwitchRenderers(group._RenderersOfObject, true);
                group._IsDisabled = false;
            }
        }
        _index = (_index + 1) % count;
    }
}

} // namespace Verrin::WildWeave::Ruins
