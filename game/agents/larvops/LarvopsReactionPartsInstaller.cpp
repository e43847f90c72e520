/*
 * Offers the reaction components to the container through one helper, which skips those left
 * unset. A cloned installer first has its handles moved to the clone's own components, and the
 * bindings are then made from these.
 */
#include "game/agents/larvops/LarvopsReactionPartsInstaller.h"

#include "engine/di/DiContainer.h"
#include "engine/scene/ComponentTypes.h"

namespace Verrin::WildWeave::Agents::Larvops {

namespace {
template <class T>
void BindIfSet(Engine::DI::DiContainer& container, const Engine::Handle<T>& component) {
    if (component.Get() == nullptr) return;
    // The lambda holds its own copy of the handle, so a handle changed after InstallBindings does
    // not reach the binding.
    container.Bind<T>().FromMethod([component] { return component.Get(); });
}
} // namespace

LarvopsReactionPartsInstaller::LarvopsReactionPartsInstaller() {
    static const bool registered =
        (Engine::ComponentTypes::Register<LarvopsReactionPartsInstaller>(&LarvopsReactionPartsInstaller::CopyFields), true);
    (void)registered;
}

// The Installer base is built afresh, so nothing it holds is taken from the original.
LarvopsReactionPartsInstaller::LarvopsReactionPartsInstaller(const LarvopsReactionPartsInstaller& other)
    : Engine::SceneComponent(other), Engine::DI::Installer() {
    CopyFields(other, *this);
}

void LarvopsReactionPartsInstaller::CopyFields(const LarvopsReactionPartsInstaller& from, LarvopsReactionPartsInstaller& to) {
    to._animationPlayer = from._animationPlayer;
    to._eyesAnimator = from._eyesAnimator;
    to._combinedMaterials = from._combinedMaterials;
    to._collisionEnter = from._collisionEnter;
}

void LarvopsReactionPartsInstaller::InstallBindings() {
    BindIfSet(Container(), _animationPlayer);
    BindIfSet(Container(), _eyesAnimator);
    BindIfSet(Container(), _combinedMaterials);
    BindIfSet(Container(), _collisionEnter);
}

// CopyFields leaves the handles pointing at the template's components; this must replace them
// before InstallBindings captures them.
void LarvopsReactionPartsInstaller::OnAfterClone(const Engine::ComponentRemap& remap) {
    _animationPlayer = remap.Map(_animationPlayer.Get());
    _eyesAnimator = remap.Map(_eyesAnimator.Get());
    _combinedMaterials = remap.Map(_combinedMaterials.Get());
    _collisionEnter = remap.Map(_collisionEnter.Get());
}

} // namespace Verrin::WildWeave::Agents::Larvops
