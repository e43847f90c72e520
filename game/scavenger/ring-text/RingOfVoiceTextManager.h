#pragma once
// The floating display of the player's spoken sentences: each CreateSentence adds a row of words to
// the container this component sits on (a rectangle with a vertical layout group).
//
// A new row first evicts the oldest when the row limit is reached, grows in (scale 0 to 0.1 and its
// preferred height from 0, over 1 s), fades the older rows' words to alpha 0.35, and is removed after
// its lifetime of pause-corrected real time: its words disappear and go after 1 s, the row after 2 s.
// Every word of a row is marked successful when a SuccessfulVoiceEvent came since the last row. A
// capped summoning (a MakeThisAppearIntent with a number, then SummoningClampedEvent) shows the
// spoken number wrapped in the clamp effect, and its word later turns into the number summoned.
//
// The spoken number's character range counts UTF-16 code units of the classified text; it is applied
// only when it lies inside the shown sentence and starts after its first character, otherwise the
// sentence is shown plainly.
//
// Headset: the container follows a point one user-scale ahead of the camera, slowly inside the dead
// zone, and faces away from the camera. Flat screen: it sits at the viewport point (0.5, desktop y
// offset) one user-scale deep with the camera's rotation, rows growing down from its top. Both in the
// late update, and only while the rig is loaded and there is a main camera.
//
// The platform settings are read on the first frame, or by a sentence that comes before it (a container
// made for that sentence shows it at once). Main thread only.
// Removing a row twice does nothing: a row evicted as the oldest still reaches the end of its lifetime,
// unlisted. A listed row whose object is gone is taken off the list.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/Routine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/voice/SuccessfulVoiceEvent.h"
#include "game/voice/dispatch/UserUtteredIntentEvent.h"
#include "packages/common/assets/Prefab.h"
#include "packages/common/wiring/GetComponentAttribute.h"
#include "packages/common/wiring/WiredComponent.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/proxies/EntityProxy.h"
#include "packages/intents/NumberComponent.h"
#include "packages/scene/platforms/Platform.h"
#include "packages/scene/user/IUserInfo.h"
#include "packages/voice/SummoningClampedEvent.h"

namespace Scavenger_Update {

class RingOfVoiceTextManager : public Verrin::Common::WiredComponent<RingOfVoiceTextManager>,
                               public Engine::IInjectableComponent {
public:
    static constexpr int ExecutionOrder = 10;
    // Stands in a sentence for a capped number until the words are made.
    static constexpr std::string_view MarkForRemoval = "\xF0\x9F\x92\xA9";

    struct PlatformSpecificSettings {
        Verrin::WildWeave::PlatformMask PlatformMask;
        Verrin::Common::Prefab TextContainer;
        int MaxSentences = 0;
        bool ReverseVerticalArrangement = false;
    };

    static constexpr auto Wiring() {
        using namespace Verrin::Common;
        return WireFields(GetComponentInParentsAttribute(&RingOfVoiceTextManager::_entity),
                          GetComponentAttribute(&RingOfVoiceTextManager::_rectTransform),
                          GetComponentAttribute(&RingOfVoiceTextManager::_verticalLayoutGroup));
    }

    RingOfVoiceTextManager();
    static void CopyFields(const RingOfVoiceTextManager& from, RingOfVoiceTextManager& to);
    void InjectMembers(Engine::DI::Injector& in) override;
    void SetUserInfo(std::shared_ptr<Verrin::Scene::User::IUserInfo> userInfo) { _userInfo = std::move(userInfo); }

    // Editor data.
    void SetDefaultTextContainer(Verrin::Common::Prefab row) { _defaultTextContainer = row; }
    void SetPlatformSettings(std::vector<PlatformSpecificSettings> settings) { _platformSettings = std::move(settings); }
    void SetRingOfVoiceText(Verrin::Common::Prefab word) { _ringOfVoiceText = word; }
    void SetOffset(Engine::Vector3 offset) noexcept { _offset = offset; }
    void SetDeadZoneThreshold(float value) noexcept { _deadZoneThreshold = value; }
    void SetLerpSpeedModifier(float value) noexcept { _lerpSpeedModifier = value; }
    void SetMaxNumberOfSentences(int value) noexcept { _maxNumberOfSentences = value; }
    void SetLifetime(float seconds) noexcept { _lifetime = seconds; }
    // Wrapped around the spoken number text: every "{0}" is replaced by it, the rest kept as written.
    void SetClampStringEffect(std::string format) { _clampStringEffect = std::move(format); }
    void SetDesktopYOffset(float value) noexcept { _desktopYOffset = value; }

    // Shows the sentence as a new row.
    void CreateSentence(const std::string& sentence);

    // The rows shown, oldest first.
    const std::vector<Verrin::Entities::Entity>& Rows() const noexcept { return _allSentences; }
    int MaxSentences() const noexcept { return _maxSentences; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void LateUpdate() override;

private:
    void OnUserUtteredIntent(Verrin::WildWeave::Voice::UserUtteredIntentEvent& entityEvent);
    void OnSummoningClamped(Verrin::Voice::SummoningClampedEvent& entityEvent);
    void OnSuccessfulVoice(Verrin::WildWeave::Voice::SuccessfulVoiceEvent& entityEvent);
    // The platform's row template and limit, and the flat screen's layout; once, on the first frame or
    // at a sentence that comes before it.
    void SetUp();
    void RemoveSentence(Verrin::Entities::Entity row);
    Engine::Routine RemoveAfterLifetime(Verrin::Entities::Entity row);
    // The part of the sentence the remembered number covers, replaced there by MarkForRemoval; empty
    // when the range does not fit the sentence.
    std::string TakeNumberText(std::string& sentence) const;

    Verrin::Common::Prefab _defaultTextContainer;
    std::vector<PlatformSpecificSettings> _platformSettings;
    Verrin::Common::Prefab _ringOfVoiceText;
    Engine::Vector3 _offset;
    float _deadZoneThreshold = 0.3f;
    float _lerpSpeedModifier = 1.0f;
    int _maxNumberOfSentences = 3;
    float _lifetime = 15.0f;
    std::string _clampStringEffect = "{0}";
    float _desktopYOffset = 0.88f;

    std::shared_ptr<Verrin::Scene::User::IUserInfo> _userInfo;
    Verrin::Entities::Entity _entity;
    Engine::Handle<Engine::RectTransform> _rectTransform;
    Engine::Handle<Engine::VerticalLayoutGroup> _verticalLayoutGroup;

    std::optional<Verrin::Intents::NumberComponent> _numberComponent;
    std::optional<int32_t> _amountToBeSummoned;
    bool _wasSuccessful = false;
    bool _isVRActive = false;
    Verrin::Common::Prefab _textContainer;
    int _maxSentences = 3;
    std::vector<Verrin::Entities::Entity> _allSentences;
    bool _subscribed = false;
    bool _isSetUp = false;
};

} // namespace Scavenger_Update
