#pragma once
// The camera's post-processing switches and the three components that make a camera follow them.
//
// PostProcessSaveData, a session record (one per container, injected): post-processing and bloom
// wanted, both off until a preset or command sets them. Each setter stores the value and raises its
// event, also when the value is unchanged; Reset turns bloom off, then post-processing, raising both.
//
// Each component listens while enabled and applies the current values once on enable, writing a line
// to the log each time: CameraPostProcessingQuality switches the post-processing layer of its camera
// (found when it wakes unless set) with "PostProcess"; BloomToggleByQuality switches its bloom volume
// with "Bloom"; DisableHDRWhenNoBloom lets its camera render in HDR only while both are on. Without a
// record (no container injected one) a component applies nothing. Main thread only.
#include <memory>

#include "engine/camera/Camera.h"
#include "engine/camera/PostProcessing.h"
#include "engine/core/CallbackList.h"
#include "engine/core/Handle.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "packages/saving/SessionSaveData.h"

namespace Verrin::WildWeave::Quality {

using PostProcessChangedHandler = Engine::Delegate<void(bool value)>;

class CameraPostProcessingQuality : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    class PostProcessSaveData : public Saving::SessionSaveData {
    public:
        bool Bloom() const noexcept { return _bloom; }
        void SetBloom(bool value) {
            _bloom = value;
            BloomChangedEvent.Invoke(value);
        }
        bool PostProcess() const noexcept { return _postProcess; }
        void SetPostProcess(bool value) {
            _postProcess = value;
            PostProcessLayerChangedEvent.Invoke(value);
        }

        Engine::CallbackList<void(bool)> BloomChangedEvent;
        Engine::CallbackList<void(bool)> PostProcessLayerChangedEvent;

        void Reset() override {
            SetBloom(false);
            SetPostProcess(false);
        }

    private:
        bool _bloom = false;
        bool _postProcess = false;
    };

    CameraPostProcessingQuality() = default;
    CameraPostProcessingQuality(const CameraPostProcessingQuality& other)
        : Engine::SceneComponent(other), Engine::IInjectableComponent(other), _postProcessLayer(other._postProcessLayer) {}

    void InjectMembers(Engine::DI::Injector& in) override;
    // The record when no container injects it; set before the component is enabled.
    void SetSaveData(std::shared_ptr<PostProcessSaveData> saveData) { _postProcessSaveData = std::move(saveData); }

    // Editor data.
    Engine::PostProcessLayer* PostProcessLayer() const noexcept { return _postProcessLayer.Get(); }
    void SetPostProcessLayer(Engine::PostProcessLayer* layer) noexcept { _postProcessLayer = layer; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnPostProcessChanged(bool value);

    Engine::Handle<Engine::PostProcessLayer> _postProcessLayer;
    std::shared_ptr<PostProcessSaveData> _postProcessSaveData;
    std::shared_ptr<PostProcessSaveData> _subscribedTo;
};

using PostProcessSaveData = CameraPostProcessingQuality::PostProcessSaveData;

class BloomToggleByQuality : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    BloomToggleByQuality() = default;
    BloomToggleByQuality(const BloomToggleByQuality& other)
        : Engine::SceneComponent(other), Engine::IInjectableComponent(other), _bloomPostProcessVolume(other._bloomPostProcessVolume) {}

    void InjectMembers(Engine::DI::Injector& in) override;
    void SetSaveData(std::shared_ptr<PostProcessSaveData> saveData) { _postProcessSaveData = std::move(saveData); }

    // Editor data.
    Engine::PostProcessVolume* BloomPostProcessVolume() const noexcept { return _bloomPostProcessVolume.Get(); }
    void SetBloomPostProcessVolume(Engine::PostProcessVolume* volume) noexcept { _bloomPostProcessVolume = volume; }

    void OnEnable() override;
    void OnDisable() override;

private:
    void OnBloomChanged(bool value);

    Engine::Handle<Engine::PostProcessVolume> _bloomPostProcessVolume;
    std::shared_ptr<PostProcessSaveData> _postProcessSaveData;
    std::shared_ptr<PostProcessSaveData> _subscribedTo;
};

class DisableHDRWhenNoBloom : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    DisableHDRWhenNoBloom() = default;
    DisableHDRWhenNoBloom(const DisableHDRWhenNoBloom& other)
        : Engine::SceneComponent(other), Engine::IInjectableComponent(other), _camera(other._camera) {}

    void InjectMembers(Engine::DI::Injector& in) override;
    void SetSaveData(std::shared_ptr<PostProcessSaveData> saveData) { _postProcessSaveData = std::move(saveData); }

    // Editor data.
    Engine::Camera* Camera() const noexcept { return _camera.Get(); }
    void SetCamera(Engine::Camera* camera) noexcept { _camera = camera; }

    void OnEnable() override;
    void OnDisable() override;

private:
    void OnSwitchChanged(bool value);
    void Apply();

    Engine::Handle<Engine::Camera> _camera;
    std::shared_ptr<PostProcessSaveData> _postProcessSaveData;
    std::shared_ptr<PostProcessSaveData> _subscribedTo;
};

} // namespace Verrin::WildWeave::Quality
