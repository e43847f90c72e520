#pragma once
// A developer aid: a finished sentence (spoken or typed) that equals a record's Utterance, case
// ignored, applies that record to the layer on the same object: Clear first when ClearFirst, then a
// whole-texture copy. Only the first matching record applies. Main thread only.
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/SceneComponent.h"
#include "game/lit-decals/LitDecalRenderer.h"
#include "packages/speech/SpeechEvents.h"

namespace Verrin::WildWeave::Rendering::LitDecal {

struct DebugDecal {
    std::string Utterance;
    Engine::Handle<Engine::Texture2D> AlbedoTexture;
    Engine::Handle<Engine::Texture2D> PackedTexture;
    float SmoothnessMultiplier = 1.0f;
    bool ClearFirst = false;
};

class DebugDecalApplier : public Engine::SceneComponent {
public:
    void SetDecals(std::vector<DebugDecal> decals) { _decals = std::move(decals); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend void RegisterLitDecalFieldTables();

    void OnFinishedSpeaking(::Verrin::Speech::UserFinishedSpeakingEvent& finished);

    std::vector<DebugDecal> _decals;
    Engine::Handle<LitDecalRenderer> _decalRenderer;
};

} // namespace Verrin::WildWeave::Rendering::LitDecal
