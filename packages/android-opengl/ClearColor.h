#pragma once
// The clear colour of the current context: four float arguments r, g, b, a, signature "(FFFF)V".
#include "engine/math/Color.h"
#include "packages/android-opengl/IGLCommand.h"

namespace Verrin::Rendering {

class ClearColor final : public IGLCommand {
public:
    static constexpr const char* Name = "ClearColor";

    explicit ClearColor(Engine::Color color) noexcept : _color(color) {}

    std::vector<Engine::jvalue> CreateArgumentArray() const override;
    std::string MethodSignature() const override { return "(FFFF)V"; }

private:
    Engine::Color _color;
};

} // namespace Verrin::Rendering
