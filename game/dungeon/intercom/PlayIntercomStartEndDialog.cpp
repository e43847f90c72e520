/*
 * Waits out a delay and then has the Intercom on the same object speak a start or end line. Start
 * and MuralPickedUpPlay both go through StartDelayedPlay, which runs DelayedPlay on the routine
 * host and keeps its handle in `_playRoutine`; KilledStop and the destructor cancel through that
 * handle. Awake has to run first, as it finds the intercom and the entity that OnEnable subscribes
 * to.
 */
#include "game/dungeon/intercom/PlayIntercomStartEndDialog.h"

#include "engine/di/Injector.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/SceneObject.h"
#include "packages/common/timing/CoroutineStarter.h"
#include "packages/entities/events/EntityEventListenerDelegateExtensions.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"

namespace Verrin::WildWeave::TESSERA::Rodivezer::Archetypes::Observer_Prison::Props::Intercom::Code {

using ::Verrin::Entities::Entity;
using ::Verrin::Entities::Events::EntityEventListenerDelegateExtensions;

PlayIntercomStartEndDialog::PlayIntercomStartEndDialog() {
    static const bool registered =
        (Engine::ComponentTypes::Register<PlayIntercomStartEndDialog>(&PlayIntercomStartEndDialog::CopyFields), true);
    (void)registered;
}

// The pending play lives on the routine host and not on this component, so it has to be stopped
// here explicitly.
PlayIntercomStartEndDialog::~PlayIntercomStartEndDialog() {
    OnDisable();
    ::Verrin::Common::CoroutineStarter::Stop(_playRoutine);
}

void PlayIntercomStartEndDialog::CopyFields(const PlayIntercomStartEndDialog& from, PlayIntercomStartEndDialog& to) {
    // The lines are not copied; a copy gets its own by injection or through the setter.
    to._delayAfterEntering = from._delayAfterEntering;
    to._isStartTile = from._isStartTile;
}

void PlayIntercomStartEndDialog::InjectMembers(Engine::DI::Injector& in) { in.Optional(_intercomLevelAudio); }

void PlayIntercomStartEndDialog::Awake() {
    _intercom = sceneObject().GetComponent<Intercom>();
    Entity entity;
    ::Verrin::Entities::TryGetEntity(sceneObject(), entity);
    _entity = entity;
}

void PlayIntercomStartEndDialog::Start() {
    if (_isStartTile && _intercomLevelAudio) StartDelayedPlay(_intercomLevelAudio->StartAudioAsset.Get());
}

void PlayIntercomStartEndDialog::OnEnable() {
    if (_entity.IsNull() || !_subscribed.IsNull()) return;
    _subscribed = _entity;
    EntityEventListenerDelegateExtensions::SubscribeTo<&PlayIntercomStartEndDialog::OnKilled>(_subscribed, this, 0);
}

void PlayIntercomStartEndDialog::OnDisable() {
    if (_subscribed.IsNull()) return;
    EntityEventListenerDelegateExtensions::UnsubscribeFrom<&PlayIntercomStartEndDialog::OnKilled>(_subscribed, this);
    _subscribed = Entity::Null;
}

// Nothing clears the flag again. It blocks later end lines, while KilledStop cancels a line
// already waiting.
void PlayIntercomStartEndDialog::OnKilled(::WildWeave::EntityKilledEvent&) { _isDead = true; }

void PlayIntercomStartEndDialog::MuralPickedUpPlay() {
    if (_isDead || !_intercomLevelAudio) return;
    StartDelayedPlay(_intercomLevelAudio->EndAudioAsset.Get());
}

void PlayIntercomStartEndDialog::KilledStop() {
    if (_playRoutine.IsNull()) return;
    ::Verrin::Common::CoroutineStarter::Stop(_playRoutine);
    _playRoutine = {};
}

void PlayIntercomStartEndDialog::StartDelayedPlay(::Verrin::Audio::AudioAsset* line) {
    // An absent line returns before any routine starts, so the component stays enabled.
    if (line == nullptr) return;
    _playRoutine = ::Verrin::Common::CoroutineStarter::Start(
        DelayedPlay(Engine::Handle<PlayIntercomStartEndDialog>(this), Engine::Handle<::Verrin::Audio::AudioAsset>(line), _delayAfterEntering));
}

// Static and given handles, as it does not run on the component: after the wait both are resolved
// anew, and a null dialog ends the play.
Engine::Routine PlayIntercomStartEndDialog::DelayedPlay(Engine::Handle<PlayIntercomStartEndDialog> self,
                                                        Engine::Handle<::Verrin::Audio::AudioAsset> line, float delay) {
    co_yield Engine::WaitForSeconds{delay};
    PlayIntercomStartEndDialog* dialog = self.Get();
    if (dialog == nullptr) co_return;
    if (Intercom* intercom = dialog->_intercom.Get()) intercom->PlayTheSound(line.Get());
    // Disabling runs OnDisable, which ends the listening for the death.
    dialog->SetEnabled(false);
    dialog->_playRoutine = {};
}

} // namespace Verrin::WildWeave::TESSERA::Rodivezer::Archetypes::Observer_Prison::Props::Intercom::Code
