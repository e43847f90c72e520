#pragma once
// Feeds a rounded-rectangle shader from the mesh of the graphic on its object: every vertex gets its
// position normalised within the mesh's bounds (widened to include the origin, each axis clamped to
// 0..1, 0 on an axis without extent) in uv0.zw, and the fill amount in uv1.x.
#include "engine/ui/Graphic.h"

namespace Verrin::UI {

class UIRoundedRectangleMeshData final : public Engine::BaseMeshEffect {
public:
    UIRoundedRectangleMeshData();
    UIRoundedRectangleMeshData(const UIRoundedRectangleMeshData&) = default;

    float fillAmount() const noexcept { return _fillAmount; }
    // Clamped to 0..1; marks the graphic's vertices dirty. ArgumentException for a value that is not finite.
    void SetFillAmount(float fill);

    void ModifyMesh(Engine::VertexHelper& mesh) override;

private:
    float _fillAmount = 0.0f;
};

} // namespace Verrin::UI
