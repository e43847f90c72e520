#pragma once
// An image element: a sprite (named; the engine keeps no sprite objects), how it is scaled into the
// element and a tint. It has no size of its own: give it a width and height.
#include <string>

#include "engine/math/Color.h"
#include "engine/uitk/VisualElement.h"

namespace Engine::UIElements {

enum class ScaleMode { StretchToFill = 0, ScaleAndCrop = 1, ScaleToFit = 2 };

class Image : public VisualElement {
public:
    static constexpr const char* ussClassName = "ww-image";
    Image() { AddToClassList(ussClassName); }
    const char* typeName() const noexcept override { return "Image"; }

    const std::string& sprite() const noexcept { return _sprite; }
    void SetSprite(std::string sprite) { _sprite = std::move(sprite); }
    ScaleMode scaleMode() const noexcept { return _scaleMode; }
    void SetScaleMode(ScaleMode mode) noexcept { _scaleMode = mode; }
    Color tintColor() const noexcept { return _tint; }
    void SetTintColor(Color tint) noexcept { _tint = tint; }

    void DescribeForDump(std::string& out) const override {
        if (!_sprite.empty()) out += " sprite=" + _sprite;
    }

private:
    std::string _sprite;
    ScaleMode _scaleMode = ScaleMode::StretchToFill;
    Color _tint = Color(1, 1, 1, 1);
};

} // namespace Engine::UIElements
