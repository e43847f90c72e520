/*
 * Moves a wall button between open and closed from one of two inputs: head distance, polled in
 * Update on the flat screen, or trigger enter and exit in a headset. Both end in RequestState,
 * which starts the sound and a PlayState routine; the routine waits for the clip and hands over to
 * FinishState. _isOpen changes only there, so during a transition it still holds the old state.
 * Run has to find the player, animator and entity before a transition can animate, and Awake makes
 * up for it if it has not.
 */
#include "game/dungeon/mechanisms/MechanicalButton.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/di/Injector.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tasks/Task.h"
#include "engine/tween/Tweens.h"
#include "game/entities/AudioClipComponentExtensions.h"
#include "packages/common/math/VerrinMath.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"

namespace Verrin::WildWeave::TESSERA::Prototypes {

namespace {
const Engine::Color ClosedEmission(0.5f, 0.5f, 0.5f, 1.0f);
// Red, green and blue are six times the closed values, 3.0 against 0.5.
const Engine::Color OpenEmission(3.0f, 3.0f, 3.0f, 3.0f);
// The enum values are used as positions in _transitions, Open as 0 and Close as 1, so a further
// state needs a larger array.
std::size_t Index(MechanicalButton::States state) { return static_cast<std::size_t>(state); }
} // namespace

MechanicalButton::MechanicalButton() {
    // The static makes the registration happen once, when the first button is constructed, however
    // many follow.
    static const bool registered = (Engine::ComponentTypes::Register<MechanicalButton>(&MechanicalButton::CopyFields), true);
    (void)registered;
}

// Only the bases and the editor data are copied. The copy starts closed, with no routines, no
// tracked colliders and no player rig, and finds its own components in Run.
MechanicalButton::MechanicalButton(const MechanicalButton& other)
    : Engine::SceneComponent(other), Engine::IInjectableComponent(other), Common::IGetComponentAttributeContainer(other) {
    CopyFields(other, *this);
}

void MechanicalButton::CopyFields(const MechanicalButton& from, MechanicalButton& to) {
    to._animationSpeedMultiplier = from._animationSpeedMultiplier;
    to._layerMask = from._layerMask;
    to._opening = from._opening;
    to._closing = from._closing;
    to._renderer = from._renderer;
    to._moveSoundOpen = from._moveSoundOpen;
    to._moveSoundClose = from._moveSoundClose;
    to._timeBeforeClosing = from._timeBeforeClosing;
    to._button = from._button;
    to._activateButtonImmediately = from._activateButtonImmediately;
    to._desktopOpenCloseRange = from._desktopOpenCloseRange;
    to._ButtonPressedEvent = from._ButtonPressedEvent;
    to._animationBlendDuration = from._animationBlendDuration;
    to._colorTransitionDuration = from._colorTransitionDuration;
}

// The rig may be absent. Update then returns at once and IsVR is false, so neither distance nor
// triggers move the button.
void MechanicalButton::InjectMembers(Engine::DI::Injector& in) { in.Optional(_userInfo); }

void MechanicalButton::Run() {
    _animancer = GetComponent<Engine::AnimationPlayer>();
    _animator = GetComponent<Engine::Animator>();
    ::Verrin::Entities::Entity entity;
    ::Verrin::Entities::TryGetEntity(static_cast<const Engine::Component&>(*this), entity);
    _entity = entity;
}

void MechanicalButton::Awake() {
    if (_animancer.Get() == nullptr || _entity.IsNull()) Run();
}

void MechanicalButton::Start() {
    // Closed until the player comes near.
    SetButtonEnabled(false);
    SetAnimatorEnabled(false);
}

bool MechanicalButton::IsVR() const { return _userInfo != nullptr && _userInfo->IsVR(); }

bool MechanicalButton::checkIfLayerFits(const Engine::Collider& collider) const {
    return _layerMask.Contains(collider.sceneObject().layer());
}

// Destroyed colliders stay in the list until an exit sweeps them out, so the live handles are
// counted and not the size: three entries with one destroyed give 2.
std::size_t MechanicalButton::TriggerObjectCount() const {
    return static_cast<std::size_t>(std::count_if(_currentTriggerObjects.begin(), _currentTriggerObjects.end(),
                                                  [](const Engine::Handle<Engine::Collider>& c) { return c.Get() != nullptr; }));
}

// The gap between the limits keeps the button from flickering at the edge: with 0.9 and 1.1, a
// head at 1.0 leaves it as it is. Since _isOpen changes at the end of a transition, a player who
// walks off during the opening gets the close only after it has finished.
void MechanicalButton::Update() {
    if (_userInfo == nullptr || _userInfo->IsVR()) return;
    const Scene::User::IUserHead* head = _userInfo->Head();
    if (head == nullptr) return;
    const float distance = Common::VerrinMath::PlanarDistance(head->Transform().position(), transform().position());
    if (distance < _desktopOpenCloseRange.min && !_isOpen)
        RequestState(States::Open);
    else if (distance > _desktopOpenCloseRange.max && _isOpen)
        CloseTheButton();
}

void MechanicalButton::OnTriggerEnter(Engine::Collider& other) {
    if (!IsVR() || !checkIfLayerFits(other)) return;
    const Engine::Handle<Engine::Collider> entered(&other);
    // A collider reported twice is kept once, so a single exit is enough to remove it.
    if (std::find(_currentTriggerObjects.begin(), _currentTriggerObjects.end(), entered) == _currentTriggerObjects.end())
        _currentTriggerObjects.push_back(entered);
    if (_countdownroutine.IsRunning()) {
        StopRoutine(_countdownroutine);
        _countdownroutine = nullptr;
        return;
    }
    if (!_isOpen) RequestState(States::Open);
}

// There is no layer check here because the list already tells what counted; a collider whose layer
// changed while inside is still removed.
void MechanicalButton::OnTriggerExit(Engine::Collider& other) {
    if (!IsVR()) return;
    const std::size_t before = _currentTriggerObjects.size();
    // Colliders destroyed inside never leave: they go with the one that does.
    std::erase_if(_currentTriggerObjects, [&](const Engine::Handle<Engine::Collider>& c) {
        const Engine::Collider* live = c.Get();
        return live == nullptr || live == &other;
    });
    // Something that never counted leaving changes nothing.
    if (_currentTriggerObjects.size() == before) return;
    if (_currentTriggerObjects.empty() && !_countdownroutine.IsRunning()) _countdownroutine = StartRoutine(TimerCountDown());
}

Engine::Routine MechanicalButton::TimerCountDown() {
    co_yield Engine::WaitForSeconds{_timeBeforeClosing};
    // Cleared before the close is requested, so the button no longer reports a countdown and a
    // later exit can start a new one.
    _countdownroutine = nullptr;
    CloseTheButton();
}

void MechanicalButton::CloseTheButton() { RequestState(States::Close); }

void MechanicalButton::RequestState(States endState) {
    // The sound first: a transition that cannot animate ends at once and forgets the tracked sound.
    if (_tempEntity.IsNull())
        if (Audio::AudioAsset* sound = (endState == States::Open ? _moveSoundOpen : _moveSoundClose).Get())
            _tempEntity =
                ::WildWeave::AudioClipComponentExtensions::AsNewEntity(*sound).WithPosition(transform().position()).SpawnedBy(_entity);
    Engine::RoutineHandle& running = _transitions[Index(endState)];
    // While the player stays near, Update asks again every frame until the opening has finished;
    // those repeats end here.
    if (running.IsRunning()) return;
    // Must come before StartRoutine: a transition without a player or clip finishes inside that
    // call and switches the animator off, and a later switch-on would leave it running.
    SetAnimatorEnabled(true);
    const Engine::Handle<Engine::AnimationClip> clip = endState == States::Open ? _opening : _closing;
    running = StartRoutine(PlayState(clip, _animationBlendDuration, endState));
}

Engine::Routine MechanicalButton::PlayState(Engine::Handle<Engine::AnimationClip> clip, float transitionDuration, States endState) {
    Engine::AnimationPlayer* player = _animancer.Get();
    if (player == nullptr || clip.Get() == nullptr) {
        Engine::Log::Error(std::string("The mechanical button has no ") + (player == nullptr ? "blending player" : "clip") +
                               " for its " + (endState == States::Open ? "opening" : "closing") + "; it skips the animation.",
                           this);
        // Reaching the end state even without a clip updates _isOpen; otherwise Update would
        // repeat the request, and the log entry, every frame.
        FinishState(endState);
        co_return;
    }
    const std::shared_ptr<Engine::ClipState> state = player->Play(clip.Get(), transitionDuration, Engine::FadeMode::FixedSpeed);
    state->SetSpeed(_animationSpeedMultiplier);
    // Decides whether the push button works while the clip plays, in either direction. FinishState
    // sets the final value, so this holds for the length of the move only.
    SetButtonEnabled(_activateButtonImmediately);
    Engine::Task<> finished = player->WaitUntilFinished(state);
    while (!finished.IsCompleted()) co_yield nullptr;
    FinishState(endState);
}

void MechanicalButton::FinishState(States endState) {
    const bool open = endState == States::Open;
    // A missing renderer or material costs only the colour fade; the state change below still
    // happens.
    if (Engine::Renderer* renderer = _renderer.Get())
        if (Engine::Material* material = renderer->material())
            Engine::Tweens::MaterialColor(*material, open ? OpenEmission : ClosedEmission, "_EmissionColor", _colorTransitionDuration);
    SetButtonEnabled(open);
    _isOpen = open;
    SetAnimatorEnabled(false);
    // Drops the reference without stopping the sound. RequestState starts a sound only when this
    // is null, so the next transition would be silent without it.
    _tempEntity = ::Verrin::Entities::Entity::Null;
}

void MechanicalButton::SetButtonEnabled(bool enabled) {
    if (::WildWeave::ArticulationButtonPress* button = _button.Get()) button->SetEnabled(enabled);
}

void MechanicalButton::SetAnimatorEnabled(bool enabled) {
    if (Engine::Animator* animator = _animator.Get()) animator->SetEnabled(enabled);
}

void MechanicalButton::OnButtonTriggerEnter(Engine::Collider&) { OnButtonTriggerEnter(); }

void MechanicalButton::OnButtonTriggerEnter() { _ButtonPressedEvent.Invoke(); }

} // namespace Verrin::WildWeave::TESSERA::Prototypes
