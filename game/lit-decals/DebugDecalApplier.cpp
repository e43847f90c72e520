/*
 * While enabled, listens for finished sentences and hands the matching record's textures to the
 * LitDecalRenderer that Awake found on the same object.
 */
#include "game/lit-decals/DebugDecalApplier.h"

#include "engine/scene/SceneObject.h"
#include "engine/text/Unicode.h"
#include "packages/entities/core/dispatch/EntityEvents.h"

namespace Verrin::WildWeave::Rendering::LitDecal {

using ::Verrin::Entities::Events::EntityEvents;

void DebugDecalApplier::Awake() { _decalRenderer = sceneObject().GetComponent<LitDecalRenderer>(); }

void DebugDecalApplier::OnEnable() { EntityEvents::SubscribeTo<&DebugDecalApplier::OnFinishedSpeaking>(this); }

void DebugDecalApplier::OnDisable() { EntityEvents::UnsubscribeFrom<&DebugDecalApplier::OnFinishedSpeaking>(this); }

void DebugDecalApplier::OnFinishedSpeaking(::Verrin::Speech::UserFinishedSpeakingEvent& finished) {
    // Sentences are compared whole after lower-casing: "Add Mud" matches "add mud", but "add mud."
    // does not, as nothing here trims blanks or punctuation.
    const std::string sentence = Engine::Unicode::ToLowerInvariant(finished.Sentence);
    for (const DebugDecal& decal : _decals) {
        if (Engine::Unicode::ToLowerInvariant(decal.Utterance) != sentence) continue;
        LitDecalRenderer* layer = _decalRenderer.Get();
        if (layer == nullptr) return;
        if (decal.ClearFirst) layer->Clear();
        // Clear raised the layer's event: read the layer again.
        layer = _decalRenderer.Get();
        if (layer != nullptr) layer->FullBlit(decal.AlbedoTexture.Get(), decal.PackedTexture.Get(), decal.SmoothnessMultiplier);
        // Leaving here lets list order decide between records with equal utterances.
        return;
    }
}

} // namespace Verrin::WildWeave::Rendering::LitDecal
