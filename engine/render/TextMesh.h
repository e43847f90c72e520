#pragma once
// A line of 3D text drawn by the mesh renderer on its object (every text mesh gets one, as a particle
// system gets its renderer). Headless: the text and its colour are state for the game and the tests;
// the renderer's material is the font's.
#include <string>
#include <utility>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace Engine {

class TextMesh final : public Component {
public:
    TextMesh();
    TextMesh(const TextMesh& other) = default;

    const std::string& text() const noexcept { return _text; }
    void SetText(std::string text) { _text = std::move(text); }
    // The vertex colour the glyphs are tinted with, alpha included.
    Color color() const noexcept { return _color; }
    void SetColor(Color color) noexcept { _color = color; }

protected:
    void OnComponentCreated() override;

private:
    std::string _text;
    Color _color = Color(1.0f, 1.0f, 1.0f, 1.0f);
};

} // namespace Engine
