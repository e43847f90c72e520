/*
 * Carries two shared switches to a layer, a volume and a camera. Enabling copies the record
 * pointer to _subscribedTo, adds the handler and then applies the stored values directly, so a
 * change made before the enable is not missed. Disabling undoes this on that same record. A target
 * handle that yields null is skipped, though the log line is still written.
 */
#include "game/quality/CameraPostProcessingQuality.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/di/Injector.h"
#include "engine/scene/SceneObject.h"

namespace Verrin::WildWeave::Quality {

namespace {
const char* Bool(bool value) { return value ? "True" : "False"; }
} // namespace

void CameraPostProcessingQuality::InjectMembers(Engine::DI::Injector& in) { in.Optional(_postProcessSaveData); }

void CameraPostProcessingQuality::Awake() {
    if (_postProcessLayer.Get() == nullptr) _postProcessLayer = GetComponent<Engine::PostProcessLayer>();
}

void CameraPostProcessingQuality::OnEnable() {
    // The record listened to is kept apart from the injected one, so a SetSaveData call while
    // enabled cannot send the later removal to a record that never had the handler.
    _subscribedTo = _postProcessSaveData;
    if (_subscribedTo == nullptr) return;
    _subscribedTo->PostProcessLayerChangedEvent.Add(
        PostProcessChangedHandler::From<&CameraPostProcessingQuality::OnPostProcessChanged>(this));
    OnPostProcessChanged(_subscribedTo->PostProcess());
}

void CameraPostProcessingQuality::OnDisable() {
    if (_subscribedTo == nullptr) return;
    // The delegate is built anew, so it must name the same method and object as the one added.
    _subscribedTo->PostProcessLayerChangedEvent.Remove(
        PostProcessChangedHandler::From<&CameraPostProcessingQuality::OnPostProcessChanged>(this));
    _subscribedTo = nullptr;
}

void CameraPostProcessingQuality::OnPostProcessChanged(bool value) {
    // Drops a call that arrives while the component is off.
    if (!isActiveAndEnabled()) return;
    Engine::Log::Info(std::string("== Setting post process: ") + Bool(value), this);
    if (Engine::PostProcessLayer* layer = _postProcessLayer.Get()) layer->SetEnabled(value);
}

void BloomToggleByQuality::InjectMembers(Engine::DI::Injector& in) { in.Optional(_postProcessSaveData); }

void BloomToggleByQuality::OnEnable() {
    _subscribedTo = _postProcessSaveData;
    if (_subscribedTo == nullptr) return;
    _subscribedTo->BloomChangedEvent.Add(PostProcessChangedHandler::From<&BloomToggleByQuality::OnBloomChanged>(this));
    OnBloomChanged(_subscribedTo->Bloom());
}

void BloomToggleByQuality::OnDisable() {
    if (_subscribedTo == nullptr) return;
    _subscribedTo->BloomChangedEvent.Remove(PostProcessChangedHandler::From<&BloomToggleByQuality::OnBloomChanged>(this));
    _subscribedTo = nullptr;
}

void BloomToggleByQuality::OnBloomChanged(bool value) {
    if (!isActiveAndEnabled()) return;
    Engine::Log::Info(std::string("== Setting bloom: ") + Bool(value), this);
    if (Engine::PostProcessVolume* volume = _bloomPostProcessVolume.Get()) volume->SetEnabled(value);
}

void DisableHDRWhenNoBloom::InjectMembers(Engine::DI::Injector& in) { in.Optional(_postProcessSaveData); }

void DisableHDRWhenNoBloom::OnEnable() {
    _subscribedTo = _postProcessSaveData;
    if (_subscribedTo == nullptr) return;
    const auto handler = PostProcessChangedHandler::From<&DisableHDRWhenNoBloom::OnSwitchChanged>(this);
    _subscribedTo->PostProcessLayerChangedEvent.Add(handler);
    // One handler serves both events because HDR depends on the pair; Apply rereads both switches
    // and needs no argument.
    _subscribedTo->BloomChangedEvent.Add(handler);
    Apply();
}

void DisableHDRWhenNoBloom::OnDisable() {
    if (_subscribedTo == nullptr) return;
    const auto handler = PostProcessChangedHandler::From<&DisableHDRWhenNoBloom::OnSwitchChanged>(this);
    _subscribedTo->PostProcessLayerChangedEvent.Remove(handler);
    _subscribedTo->BloomChangedEvent.Remove(handler);
    _subscribedTo = nullptr;
}

void DisableHDRWhenNoBloom::OnSwitchChanged(bool) {
    if (isActiveAndEnabled()) Apply();
}

void DisableHDRWhenNoBloom::Apply() {
    // Needs a subscribed record: OnEnable returns before Apply when there is none. Bloom on with
    // post-processing off gives false. A Reset from both on runs this twice, giving false each
    // time.
    const bool hdr = _subscribedTo->PostProcess() && _subscribedTo->Bloom();
    Engine::Log::Info(std::string("== Setting HDR: ") + Bool(hdr), this);
    if (Engine::Camera* camera = _camera.Get()) camera->SetAllowHDR(hdr);
}

} // namespace Verrin::WildWeave::Quality
