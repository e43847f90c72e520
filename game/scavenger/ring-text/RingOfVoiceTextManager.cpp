/*
 * Turns each spoken sentence into a row of word objects under the container, and moves that
 * container with the camera in the late update. Voice events come ahead of their sentence and only
 * leave notes behind: a number with its range, a clamped amount and a success flag. CreateSentence
 * reads these notes and uses up the amount and the flag, so the handlers must have run before it.
 * _allSentences lists the rows that count towards the limit; RemoveSentence is the one way off it,
 * reached by eviction or by the lifetime routine.
 */
#include "game/scavenger/ring-text/RingOfVoiceTextManager.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/di/Injector.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/text/Unicode.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RichText.h"
#include "game/concepts/components/CappedWordComponent.h"
#include "game/scavenger/ring-text/RingOfVoiceTextHandler.h"
#include "game/voice/intents/MakeThisIntents.h"
#include "packages/common/timing/VerrinTime.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityDestroyedEventExtensions.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"
#include "packages/entities/proxies/GameObjectComponentExtensions.h"
#include "packages/entities-spawning/PrefabEntityContext.h"
#include "packages/scene/platforms/PlatformSpecificObject.h"
#include "packages/scene/user/UserRigManager.h"

namespace Scavenger_Update {

using Verrin::Entities::Entity;
using Verrin::Entities::Events::EntityEvents;
using Verrin::Entities::Spawning::PrefabComponentExtensions;

namespace {

constexpr float GrowDuration = 1.0f;
constexpr float RowScale = 0.1f;
constexpr float FadedAlpha = 0.35f;
constexpr float FadeDuration = 0.8f;
constexpr float FollowSpeed = 1.5f;
constexpr float WordDestroyDelay = 1.0f;
constexpr float RowDestroyDelay = 2.0f;

// Gives the tweens here one easing and one clock, so a row's scale and its preferred height, both
// lasting GrowDuration, open in step.
template <class TTween>
TTween& OnPhysicsStep(TTween& tween) {
    tween.SetEase(Engine::Ease::OutCubic).SetUpdate(Engine::TweenTime::Physics, true);
    return tween;
}

// The words of a row: its children that carry an entity.
template <class F>
void ForEachWord(Engine::SceneObject& row, F&& f) {
    Engine::Transform& transform = row.transform();
    // childCount is read again on each turn, so f must not detach or destroy children at once. The
    // callers only start tweens and delayed destroys.
    for (std::size_t i = 0; i < transform.childCount(); ++i) {
        Engine::Transform& child = transform.GetChild(i);
        Entity word;
        if (Verrin::Entities::TryGetEntity(child, word)) f(word, child.sceneObject());
    }
}

std::string ReplaceHoles(const std::string& format, const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < format.size();) {
        // Near the end of the format, compare looks at the fewer than three characters left, which
        // never equal the hole, so a short tail is copied as it is. Inserted text is not scanned
        // again: "<b>{0}</b>" with "ten" gives "<b>ten</b>".
        if (format.compare(i, 3, "{0}") == 0) {
            out += text;
            i += 3;
        } else {
            out += format[i++];
        }
    }
    return out;
}

} // namespace

RingOfVoiceTextManager::RingOfVoiceTextManager() {
    // A static local runs its initializer once per process, so making more managers does not
    // register the type again.
    static const bool registered =
        (Engine::ComponentTypes::Register<RingOfVoiceTextManager>(&RingOfVoiceTextManager::CopyFields), true);
    (void)registered;
}

// Copies the settings and the user info only. Rows, voice notes, the subscription and the set-up
// flag stay at their defaults, so a copy starts empty and runs its own SetUp. A new editor field
// has to be added here or copies lose it.
void RingOfVoiceTextManager::CopyFields(const RingOfVoiceTextManager& from, RingOfVoiceTextManager& to) {
    to._defaultTextContainer = from._defaultTextContainer;
    to._platformSettings = from._platformSettings;
    to._ringOfVoiceText = from._ringOfVoiceText;
    to._offset = from._offset;
    to._deadZoneThreshold = from._deadZoneThreshold;
    to._lerpSpeedModifier = from._lerpSpeedModifier;
    to._maxNumberOfSentences = from._maxNumberOfSentences;
    to._lifetime = from._lifetime;
    to._clampStringEffect = from._clampStringEffect;
    to._desktopYOffset = from._desktopYOffset;
    to._userInfo = from._userInfo;
}

// LateUpdate leaves the container where it is while _userInfo is null, so the binding may be
// optional.
void RingOfVoiceTextManager::InjectMembers(Engine::DI::Injector& in) { in.Optional(_userInfo); }

// A container placed in a scene gets its entity as its proxy wakes, after the fields were wired.
void RingOfVoiceTextManager::Awake() {
    if (_entity.IsNull()) Verrin::Entities::TryGetEntity(sceneObject(), _entity);
}

void RingOfVoiceTextManager::OnEnable() {
    // A second subscription would run each handler twice for one event.
    if (_subscribed) return;
    _subscribed = true;
    EntityEvents::SubscribeTo<&RingOfVoiceTextManager::OnUserUtteredIntent>(this, 0);
    EntityEvents::Implement<&RingOfVoiceTextManager::OnSummoningClamped>(this, 0);
    EntityEvents::SubscribeToBefore<&RingOfVoiceTextManager::OnSuccessfulVoice>(this, 0);
}

void RingOfVoiceTextManager::OnDisable() {
    // The row lifetimes are routines of this component and stop with it.
    if (!_subscribed) return;
    _subscribed = false;
    EntityEvents::UnsubscribeFrom<&RingOfVoiceTextManager::OnUserUtteredIntent>(this);
    EntityEvents::UnsubscribeFrom<&RingOfVoiceTextManager::OnSummoningClamped>(this);
    EntityEvents::UnsubscribeFrom<&RingOfVoiceTextManager::OnSuccessfulVoice>(this);
}

void RingOfVoiceTextManager::Start() { SetUp(); }

void RingOfVoiceTextManager::SetUp() {
    // Row template, limit and headset mode are fixed by this first run. SetMaxNumberOfSentences or
    // SetPlatformSettings called later no longer change them.
    if (_isSetUp) return;
    _isSetUp = true;
    const Verrin::Scene::User::UserRigManager* rigManager = Verrin::Scene::User::UserRigManager::Instance();
    // Without a rig manager the flat screen is assumed.
    _isVRActive = rigManager != nullptr && rigManager->VRModeActive();

    _textContainer = _defaultTextContainer;
    _maxSentences = _maxNumberOfSentences;
    bool reverse = false;
    const Verrin::WildWeave::Platform platform = Verrin::WildWeave::PlatformSpecificObject::CurrentPlatform();
    // Order matters: the first setting whose mask includes the platform wins. When none does, the
    // defaults assigned above stay.
    for (const PlatformSpecificSettings& settings : _platformSettings) {
        if (!settings.PlatformMask.Includes(platform)) continue;
        _textContainer = settings.TextContainer;
        _maxSentences = settings.MaxSentences;
        reverse = settings.ReverseVerticalArrangement;
        break;
    }
    if (!_isVRActive) {
        // With the pivot on the top edge, the point LateUpdate places is the middle of that edge.
        if (Engine::RectTransform* rect = _rectTransform.Get()) rect->SetPivot(Engine::Vector2(0.5f, 1.0f));
        if (Engine::VerticalLayoutGroup* group = _verticalLayoutGroup.Get()) group->SetReverseArrangement(reverse);
    }
}

void RingOfVoiceTextManager::LateUpdate() {
    if (_userInfo == nullptr || !_userInfo->IsLoaded()) return;
    Engine::Camera* camera = Engine::Camera::main();
    if (camera == nullptr) return;
    const float scale = _userInfo->Scale();
    Engine::Transform& cameraTransform = camera->transform();
    Engine::Transform& container = transform();
    if (_isVRActive) {
        const Engine::Vector3 forward = cameraTransform.forward().normalized();
        const Engine::Vector3 followPoint = cameraTransform.position() + forward * scale;
        const Engine::Vector3 current = container.position();
        const float distance = Engine::Vector3::Distance(current, followPoint);
        // With a threshold of 0.3, a modifier of 3 and a user scale of 1, a container more than
        // 0.3 from the follow point closes at 1.5 per second, a nearer one at 0.5. The distance is
        // taken to the point before the offset is added.
        const float speed = distance > _deadZoneThreshold * scale ? FollowSpeed : FollowSpeed / _lerpSpeedModifier;
        // Capped at 1 so that a long frame lands on the target instead of passing it: at 1.5 per
        // second that would start at frames over two thirds of a second.
        const float t = std::clamp(speed * Engine::Time::unscaledDeltaTime(), 0.0f, 1.0f);
        const Engine::Vector3 position = current + (followPoint + _offset * scale - current) * t;
        container.SetPosition(position);
        // Uses the position just computed, so the rotation does not lag a frame behind the move.
        container.SetRotation(Engine::Quaternion::LookRotation(position - cameraTransform.position()));
    } else {
        container.SetPosition(camera->ViewportToWorldPoint(Engine::Vector3(0.5f, _desktopYOffset, scale)));
        container.SetRotation(cameraTransform.rotation());
    }
}

void RingOfVoiceTextManager::OnUserUtteredIntent(Verrin::WildWeave::Voice::UserUtteredIntentEvent& entityEvent) {
    // Cleared before the checks, so that any other command, or one without a number, drops the
    // number of an earlier utterance.
    _numberComponent.reset();
    const auto* intent = entityEvent.Intent.get();
    // The cast of a null intent gives null too, so an event without an intent ends here.
    if (dynamic_cast<const Verrin::WildWeave::Voice::Intents::MakeThisAppearIntent*>(intent) == nullptr) return;
    Verrin::Intents::NumberComponent number;
    if (intent->TryGet(number)) _numberComponent = number;
}

void RingOfVoiceTextManager::OnSummoningClamped(Verrin::Voice::SummoningClampedEvent& entityEvent) {
    // Kept until a capped word takes it or another clamping overwrites it; a sentence shown
    // plainly leaves it in place.
    _amountToBeSummoned = entityEvent.AmountToBeSummoned;
}

void RingOfVoiceTextManager::OnSuccessfulVoice(Verrin::WildWeave::Voice::SuccessfulVoiceEvent&) { _wasSuccessful = true; }

std::string RingOfVoiceTextManager::TakeNumberText(std::string& sentence) const {
    if (!_amountToBeSummoned.has_value() || !_numberComponent.has_value()) return {};
    const auto range = _numberComponent->CharacterRange;
    if (range.Start < 1) return {};
    // The range was taken from the classified text; a sentence it does not fit shows no clamp.
    std::u16string text = Engine::Unicode::Utf8ToUtf16(sentence);
    // Start is at least 1 by now, so an End that is not below it cannot be negative and the cast
    // to size_t cannot wrap.
    if (range.End < range.Start || static_cast<std::size_t>(range.End) > text.size()) return {};
    const auto start = static_cast<std::size_t>(range.Start);
    const auto count = static_cast<std::size_t>(range.End - range.Start);
    std::string numberText = Engine::Unicode::Utf16ToUtf8(text.substr(start, count));
    // Replaced in UTF-16, the unit the range counts in. With the range 5 to 8, "make ten frogs
    // appear" gives up "ten" and keeps the marker between "make" and "frogs". The number text has
    // to be cut out first, as this overwrites it.
    text.replace(start, count, Engine::Unicode::Utf8ToUtf16(MarkForRemoval));
    sentence = Engine::Unicode::Utf16ToUtf8(text);
    return numberText;
}

void RingOfVoiceTextManager::CreateSentence(const std::string& sentence) {
    SetUp();
    // Checked before the new row is added, so the list does not pass the limit. The test for empty
    // keeps front() from being called on an empty list when the limit is 0. RemoveSentence takes
    // the entity by value, so erasing the front element does not disturb its argument.
    if (!_allSentences.empty() && static_cast<int>(_allSentences.size()) == _maxSentences)
        RemoveSentence(_allSentences.front());

    std::string shown = sentence;
    const std::string numberText = TakeNumberText(shown);

    struct Word {
        std::string text;
        bool capped = false;
    };
    std::vector<Word> words;
    for (std::size_t begin = 0;;) {
        const std::size_t space = shown.find(' ', begin);
        // The piece is added before the end is tested, so the last word is kept and an empty
        // sentence still gives one empty word.
        words.push_back({shown.substr(begin, space == std::string::npos ? std::string::npos : space - begin)});
        if (space == std::string::npos) break;
        begin = space + 1;
    }
    // The marker is swapped out only after the split, so a spoken number or clamp effect that
    // contains spaces, such as "twenty five", stays a single word.
    for (Word& word : words) {
        if (word.text != MarkForRemoval) continue;
        word.text = ReplaceHoles(_clampStringEffect, numberText);
        word.capped = true;
        break;
    }

    const Entity row = PrefabComponentExtensions::AsNewEntity(_textContainer)
                           .WithParent(&transform())
                           .KeepPrefabLocalTransform()
                           .WithLocalScale(0.0f)
                           .SpawnedBy(_entity);
    Engine::SceneObject* rowObject = Verrin::Entities::Components::GetGameObject(row);
    if (rowObject == nullptr) return;
    {
        Engine::Tween grow = Engine::Tweens::Scale(rowObject->transform(), RowScale, GrowDuration);
        OnPhysicsStep(grow);
        if (auto* layout = rowObject->GetComponent<Engine::LayoutElement>()) {
            // Read before it is set to 0, because it is the height the tween has to return to.
            const float height = layout->preferredHeight();
            layout->SetPreferredHeight(0.0f);
            Engine::Tween open = Engine::Tweens::PreferredHeight(*layout, height, GrowDuration);
            OnPhysicsStep(open);
        }
    }

    // Runs before the new row is listed, so that row keeps its full alpha. A row evicted above has
    // already left the list and is not faded.
    for (const Entity oldRow : _allSentences) {
        Engine::SceneObject* oldObject = Verrin::Entities::Components::GetGameObject(oldRow);
        if (oldObject == nullptr) continue;
        ForEachWord(*oldObject, [](Entity, Engine::SceneObject& word) {
            if (auto* text = word.GetComponent<Engine::RichText>()) {
                Engine::Tween fade = Engine::Tweens::TextFade(*text, FadedAlpha, FadeDuration);
                OnPhysicsStep(fade);
            }
        });
    }

    _allSentences.push_back(row);

    for (const Word& word : words) {
        const Entity wordEntity = PrefabComponentExtensions::AsNewEntity(_ringOfVoiceText)
                                      .WithParent(&rowObject->transform())
                                      .KeepPrefabLocalTransform()
                                      .SpawnedBy(Entity::Null);
        if (word.capped && _amountToBeSummoned.has_value()) {
            // Put on the entity before ShowWord is called below. Clearing the amount keeps it from
            // capping a later sentence too.
            wordEntity.AddOrReplace(::WildWeave::CappedWordComponent{*_amountToBeSummoned});
            _amountToBeSummoned.reset();
        }
        Engine::SceneObject* wordObject = Verrin::Entities::Components::GetGameObject(wordEntity);
        if (wordObject == nullptr) continue;
        if (auto* handler = wordObject->GetComponent<RingOfVoiceTextHandler>()) handler->ShowWord(word.text, _wasSuccessful);
    }

    // Cleared only after the loop, so all words of the row get the same flag and the next row
    // starts unmarked.
    _wasSuccessful = false;
    StartRoutine(RemoveAfterLifetime(row));
}

// The row is taken by value, so the routine holds its own copy while the list changes. _lifetime
// is read when the wait begins; a later SetLifetime does not change rows already waiting.
Engine::Routine RingOfVoiceTextManager::RemoveAfterLifetime(Entity row) {
    co_yield Verrin::Common::VerrinTime::WaitForSecondsRealtime(_lifetime);
    RemoveSentence(row);
}

void RingOfVoiceTextManager::RemoveSentence(Entity row) {
    const auto listed = std::find(_allSentences.begin(), _allSentences.end(), row);
    // Evicted rows still reach the end of their lifetime: they are gone already.
    if (listed == _allSentences.end()) return;
    Engine::SceneObject* rowObject = Verrin::Entities::Components::GetGameObject(row);
    _allSentences.erase(listed);
    if (rowObject == nullptr) return;
    ForEachWord(*rowObject, [](Entity word, Engine::SceneObject& wordObject) {
        // The letters have WordDestroyDelay to disappear before the word itself goes; the row
        // stays longer because the words are its children.
        if (auto* animation = wordObject.GetComponent<Engine::TextAnimation>()) animation->StartDisappearingText();
        word.DelayedDestroy(WordDestroyDelay, true);
    });
    row.DelayedDestroy(RowDestroyDelay, true);
}

} // namespace Scavenger_Update
