/*
 * Puts the skull to sleep on command and wakes it when the player speaks, by adding and removing
 * IsSleepingComponent on the wired entity. The command handler says a line and schedules
 * FallAsleep for the line's end, so the skull goes to sleep later than the event. The sign handler
 * only sets _igorOverrideActive, which the next accepted command reads and clears. The speech
 * handler compares the spoken words with the labels and then tries the gaze. A pending delay is
 * not tied to being enabled: it lives until it fires, is replaced or the component is destroyed.
 */
#include "game/skull/silence/BonewickSilenceBehavior.h"

#include <cctype>
#include <vector>

#include "engine/core/Log.h"
#include "engine/math/Vector3.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/entities/EntitySpeechEvents.h"
#include "game/skull/reactions/ReactionLine.h"
#include "game/skull/reactions/SkullReactionGates.h"
#include "packages/common/transforms/RayData.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEvents.h"

namespace WildWeave {

using Verrin::Entities::Events::EntityEvents;

namespace {

// A byte of a letter: ASCII letters, and every byte of a character beyond ASCII, so that names written
// with accents keep their letters.
bool IsLetter(unsigned char c) { return std::isalpha(c) != 0 || c >= 0x80; }

// Case is folded one byte at a time, so in the default C locale accented characters must match
// byte for byte. The casts are needed because passing a negative char to tolower is undefined.
bool SameIgnoringCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

// The cleaned sentence split at each space; empty words stay.
std::vector<std::string> WordsOf(const std::string& sentence) {
    // One empty word to begin with keeps words.back() valid from the first letter on. Punctuation
    // is dropped without splitting, so "Hey, BONEWICK!" gives "Hey" and "BONEWICK", and "
    // bonewick  " gives the name between two empty words on either side.
    std::vector<std::string> words(1);
    for (const char ch : sentence) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == ' ')
            words.emplace_back();
        else if (IsLetter(c) || c == '\'')
            words.back().push_back(ch);
    }
    return words;
}

} // namespace

BonewickSilenceBehavior::BonewickSilenceBehavior() {
    // The function-local static runs the registration once, on the first construction; the comma
    // expression gives it a value to start from.
    static const bool registered =
        (Engine::ComponentTypes::Register<BonewickSilenceBehavior>(&BonewickSilenceBehavior::CopyFields), true);
    (void)registered;
}

// The entity, the rig, the pending delay and _listening stay behind, as they belong to one
// instance. A copied _listening of true would make the copy's OnEnable return before it
// subscribes.
void BonewickSilenceBehavior::CopyFields(const BonewickSilenceBehavior& from, BonewickSilenceBehavior& to) {
    to._labelAsset = from._labelAsset;
    to._maxAngleOfGaze = from._maxAngleOfGaze;
    to._bonewickShutUpReaction = from._bonewickShutUpReaction;
    to._igorBonewickShutUpReaction = from._igorBonewickShutUpReaction;
    to._igorOverrideActive = from._igorOverrideActive;
}

void BonewickSilenceBehavior::InjectMembers(Engine::DI::Injector& in) { in(_userInfo); }

void BonewickSilenceBehavior::Awake() {
    if (_bonewickShutUpReaction.Get() == nullptr || _igorBonewickShutUpReaction.Get() == nullptr)
        Engine::Log::Error("The silence on '" + sceneObject().name() + "' lacks a line.", this);
    if (_labelAsset.Get() == nullptr)
        Engine::Log::Error("The silence on '" + sceneObject().name() + "' has no names: only a look wakes the skull.", this);
}

void BonewickSilenceBehavior::OnEnable() {
    // The flag pairs each subscription with one removal, so a repeated OnEnable cannot subscribe
    // the handlers twice.
    if (_listening) return;
    _listening = true;
    EntityEvents::SubscribeTo<&BonewickSilenceBehavior::OnMakeSilent>(this, 0);
    EntityEvents::SubscribeTo<&BonewickSilenceBehavior::OnIgorEnteredWithSign>(this, 0);
    EntityEvents::SubscribeTo<&BonewickSilenceBehavior::OnUserSpeaking>(this, 0);
}

void BonewickSilenceBehavior::OnDisable() {
    if (!_listening) return;
    _listening = false;
    EntityEvents::UnsubscribeFrom<&BonewickSilenceBehavior::OnMakeSilent>(this);
    EntityEvents::UnsubscribeFrom<&BonewickSilenceBehavior::OnIgorEnteredWithSign>(this);
    EntityEvents::UnsubscribeFrom<&BonewickSilenceBehavior::OnUserSpeaking>(this);
}

void BonewickSilenceBehavior::OnDestroy() { _fallAsleep.Cancel(); }

void BonewickSilenceBehavior::OnMakeSilent(Verrin::WildWeave::Voice::MakeBonewickSilentVoiceEvent&) {
    // Returning before the override is read keeps the monk's line for the next command that finds
    // the skull awake.
    if (_entity.IsNull() || _entity.IsDestroyed() || SkullReactionGates::IsSleeping(_entity)) return;
    Verrin::Audio::AudioAsset* line = _bonewickShutUpReaction.Get();
    if (_igorOverrideActive) {
        line = _igorBonewickShutUpReaction.Get();
        _igorOverrideActive = false;
    }
    const AudioEntity said = ReactionLine::Say(_entity, line);
    // A line that did not start counts as 0 seconds long, so the skull still goes to sleep.
    const float length = said.IsValid() ? said.Duration() : 0.0f;
    // The lambda looks the component up through this handle when the delay ends and does nothing
    // if it gets null.
    const Engine::Handle<BonewickSilenceBehavior> self(this);
    // A second command during the line replaces the wait, so sleep is timed from the latest line.
    _fallAsleep.Cancel();
    _fallAsleep = Verrin::Common::DelayedInvoke::DelayScaled(Engine::Action::FromLambda(this, [self] {
                                                                 if (auto* silence = self.Get()) silence->FallAsleep();
                                                             }),
                                                             length);
}

void BonewickSilenceBehavior::FallAsleep() {
    // Checked again because the entity may have been destroyed or put to sleep during the delay; a
    // sleep already there, deep or light, is left as it is.
    if (_entity.IsNull() || _entity.IsDestroyed() || _entity.Has<IsSleepingComponent>()) return;
    _entity.Add(IsSleepingComponent{});
}

void BonewickSilenceBehavior::OnIgorEnteredWithSign(IgorEnteredWithSignEvent& entityEvent) {
    _igorOverrideActive =
        entityEvent.ActiveSignEvent.Type() == Engine::TypeId::Of<Verrin::WildWeave::Voice::MakeBonewickSilentVoiceEvent>();
}

bool BonewickSilenceBehavior::SaysName(const std::string& sentence) const {
    const Verrin::Voice::LabelsAsset* names = _labelAsset.Get();
    if (names == nullptr) return false;
    const std::vector<Verrin::Voice::LabelWord> labels = names->GetLabels(true);
    // An empty sentence still yields one empty word, which could match only an empty label.
    for (const std::string& word : WordsOf(sentence))
        for (const Verrin::Voice::LabelWord& label : labels)
            if (SameIgnoringCase(word, label._item)) return true;
    return false;
}

void BonewickSilenceBehavior::OnUserSpeaking(Verrin::Speech::UserSpeakingEvent& entityEvent) {
    if (_entity.IsNull() || _entity.IsDestroyed()) return;
    IsSleepingComponent sleeping;
    // TryGet fails for a skull that is awake, and a deep sleep leaves before either the names or
    // the gaze are considered.
    if (!_entity.TryGet(sleeping) || sleeping.DeepSleep) return;
    if (SaysName(entityEvent.Sentence)) _entity.Remove<IsSleepingComponent>();
    // The name may just have removed the component, hence the second Has before removing it for
    // the gaze.
    if (PlayerLooksAtSkull() && _entity.Has<IsSleepingComponent>()) _entity.Remove<IsSleepingComponent>();
}

bool BonewickSilenceBehavior::PlayerLooksAtSkull() const {
    if (_userInfo == nullptr) return false;
    const Verrin::Scene::User::IUserHead* head = _userInfo->Head();
    Verrin::Common::RayData gaze;
    Verrin::Input::GazeRayTrackingLevel level = Verrin::Input::GazeRayTrackingLevel::None;
    if (head == nullptr || !head->TryGetGazeRay(gaze, level)) return false;
    // Only the angle counts, not the distance. From (0, 1.6, 0) to a skull at (0, 1.6, 2), a gaze
    // along +z is 0 degrees off and one along -z is 180.
    return Engine::Vector3::Angle(gaze.Direction, transform().position() - Engine::Vector3(gaze.Origin)) <= _maxAngleOfGaze;
}

} // namespace WildWeave
