#pragma once
// Keeps the size of its rectangle, as the rounded-rectangle shader's "_Dimensions" vector (width,
// height, 0, 0), in a property block made on the first change of the size. A canvas graphic has no
// material of its own here, so the block is kept for whoever draws the shape.
#include <optional>

#include "engine/render/MaterialPropertyBlock.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/RectTransform.h"

namespace Verrin::UI {

class RoundedRectangleDimensions final : public Engine::Behaviour, public Engine::IRectDimensionsListener {
public:
    RoundedRectangleDimensions();
    // The copy makes a block of its own.
    RoundedRectangleDimensions(const RoundedRectangleDimensions& other);

    // Null until the rectangle's size first changed.
    const Engine::MaterialPropertyBlock* propertyBlock() const noexcept { return _propertyBlock ? &*_propertyBlock : nullptr; }

    void OnRectTransformDimensionsChange() override;

protected:
    void OnComponentCreated() override;

private:
    std::optional<Engine::MaterialPropertyBlock> _propertyBlock;
};

} // namespace Verrin::UI
