#pragma once
// The skull's emotion keeper, on the skull's object (which has the entity proxy).
//
// Awake gives the entity an EntityEmotionComponent with _startEmotion's Valence and Arousal unless it
// has one. While enabled it applies each EntityEmotionalEvent raised on that entity (After band, order
// 0; ignored while the entity has no enabled emotion component), and every frame it moves the state
// toward neutral in unscaled time (so also while paused): valence by 1 per _valenceDecayTime seconds,
// arousal by 1 per _arousalDecayTime, each stopping at 0. With a debug text set, it then writes the
// state there, each number coloured from its gradient. Without an entity proxy it does nothing (logged
// once at Awake). Main thread only.
#include <string>

#include "engine/core/Handle.h"
#include "engine/math/Gradient.h"
#include "engine/scene/SceneComponent.h"
#include "engine/ui/RichText.h"
#include "game/skull/EntityEmotion.h"
#include "packages/entities/core/Entity.h"

namespace WildWeave {

class BonewickEmotionHandler final : public Engine::SceneComponent {
public:
    static constexpr float DefaultValenceDecayTime = 300.0f;
    static constexpr float DefaultArousalDecayTime = 120.0f;

    BonewickEmotionHandler();
    static void CopyFields(const BonewickEmotionHandler& from, BonewickEmotionHandler& to);

    EmotionalEffect _startEmotion;
    float _valenceDecayTime = DefaultValenceDecayTime;
    float _arousalDecayTime = DefaultArousalDecayTime;
    Engine::Gradient _valenceGradient;
    Engine::Gradient _arousalGradient;
    Engine::Handle<Engine::RichText> _debugText;

    Verrin::Entities::Entity entity() const noexcept { return _entity; }
    // "Valence: <color=#RRGGBBAA>60.00 %</color>\nArousal: <color=#RRGGBBAA>30.00 %</color>".
    std::string DebugReadout(const EntityEmotionComponent& state) const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void OnEmotionalEvent(EntityEmotionalEvent& entityEvent);

    Verrin::Entities::Entity _entity;
    bool _subscribed = false;
};

} // namespace WildWeave
