#include "game/mural/types/MuralPiece.h"

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/math/Vector4.h"
#include "engine/render/Shader.h"
#include "engine/scene/ComponentRemap.h"
#include "engine/scene/ComponentTypes.h"

namespace Verrin::WildWeave {

MuralPiece::MuralPiece() {
    static const bool registered = (Engine::ComponentTypes::Register<MuralPiece>(&MuralPiece::CopyFields), true);
    (void)registered;
}

void MuralPiece::CopyFields(const MuralPiece& from, MuralPiece& to) {
    to._frontFaceRenderer = from._frontFaceRenderer;
    to._baseUVOffset = from._baseUVOffset;
}

void MuralPiece::OnAfterClone(const Engine::ComponentRemap& remap) {
    _frontFaceRenderer = Engine::Handle<Engine::Renderer>(remap.Map(_frontFaceRenderer.Get()));
}

void MuralPiece::SetUVOffset(Engine::Vector2 offset) {
    WW_ASSERT_MAIN_THREAD("MuralPiece::SetUVOffset");
    Engine::Renderer* renderer = _frontFaceRenderer.Get();
    if (renderer == nullptr) {
        Engine::Log::Error("The mural piece '" + sceneObject().name() + "' has no front-face renderer to show its picture on.",
                           this);
        return;
    }
    static const int property = Engine::Shader::PropertyToID(TextureOffsetProperty);
    renderer->GetPropertyBlock(_propertyBlock);
    _propertyBlock.SetVector(property, Engine::Vector4(1.0f, 1.0f, offset.x + _baseUVOffset.x, offset.y + _baseUVOffset.y));
    renderer->SetPropertyBlock(_propertyBlock);
}

} // namespace Verrin::WildWeave
