#pragma once
// The reach line of one hand: a curve from the selected object to the hand that fades in when the
// selection starts and out when it ends, with its far end gliding after the object; a sound when a pull
// starts. The line also ends a selection whose object has been destroyed or gone out of sight.
//
// The hand's entity is wired from the entity proxy on the component's own object when it is created.
#include <array>

#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"
#include "packages/audio/AudioAsset.h"
#include "packages/common/wiring/GetComponentAttribute.h"
#include "packages/common/wiring/WiredComponent.h"
#include "packages/entities/core/components/EntityComponentEvents.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/proxies/EntityProxy.h"
#include "packages/reach-assist/ReachAssistComponents.h"

namespace WildWeave {

class ReachAssistEffectHandler final : public Verrin::Common::WiredComponent<ReachAssistEffectHandler> {
public:
    static constexpr auto Wiring() {
        return Verrin::Common::WireFields(Verrin::Common::GetComponentAttribute(&ReachAssistEffectHandler::_entity));
    }

    static constexpr int PointCount = 30;
    static constexpr float FadeInDuration = 0.5f;
    static constexpr float FadeOutDuration = 0.3f;

    // Editor data; set before the object wakes.
    void SetLineRenderer(Engine::LineRenderer* line) { _reachAssistLineRenderer = line; }
    void SetHandStartPoint(Engine::Transform* point) { _handStartPoint = point; }
    void SetControlPointOffsets(Engine::Vector3 startOffset, Engine::Vector3 endOffset) {
        _startControlPointOffset = startOffset;
        _endControlPointOffset = endOffset;
    }
    void SetLerpSpeed(float perSecond) { _lerpSpeed = perSecond; }
    void SetReachAssistAudio(Verrin::Audio::AudioAsset* audio) { _reachAssistAudio = audio; }
    void SetLayersToIncludeForLinecast(int32_t mask) { _layersToIncludeForLinecast = mask; }
    // Replaces the wired hand entity; takes effect when next enabled.
    void SetEntity(Verrin::Entities::Entity entity) { _entity = entity; }

    Verrin::Entities::Entity ReachAssistedEntity() const { return _reachAssistedEntity; }
    Engine::Vector3 TargetPosition() const { return _targetPosition; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    using SelectionAdded = Verrin::Entities::Events::EntityComponentAddedEvent<Verrin::ReachAssist::HandTriggeringHighlightComponent>;
    using SelectionRemoved =
        Verrin::Entities::Events::EntityComponentRemovedEvent<Verrin::ReachAssist::HandTriggeringHighlightComponent>;
    using PullStarted = Verrin::Entities::Events::EntityComponentAddedEvent<Verrin::ReachAssist::HandIsReachAssistingComponent>;

    void OnSelectionAdded(SelectionAdded& added);
    void OnSelectionRemoved(SelectionRemoved& removed);
    void OnPullStarted(PullStarted& added);
    void FadeLine(Engine::Color from, Engine::Color to, float duration);
    void SetLineColor(Engine::Color color);
    Engine::Color LineColor() const;
    void OnFadedOut();

    // frame-local: the line's points, refilled every frame.
    std::array<Engine::Vector3, PointCount> _points{};

    Engine::Handle<Engine::LineRenderer> _reachAssistLineRenderer;
    Engine::Handle<Engine::Transform> _handStartPoint;
    Engine::Vector3 _startControlPointOffset;
    Engine::Vector3 _endControlPointOffset;
    float _lerpSpeed = 10.0f;
    Engine::Handle<Verrin::Audio::AudioAsset> _reachAssistAudio;
    int32_t _layersToIncludeForLinecast = 0;
    Verrin::Entities::Entity _entity;
    Verrin::Entities::Entity _reachAssistedEntity;
    Engine::Color _originalColor = Engine::Color::white();
    Engine::Vector3 _targetPosition;
    Engine::Tween _colorTween;
    Verrin::Entities::Entity _subscribedEntity;
};

} // namespace WildWeave
