/*
 * Binds the store with the configuration held by this component and registers the component type
 * with its field copier.
 */
#include "game/voice/recorded/RecordedPhrasesInstaller.h"

#include "engine/di/DiContainer.h"
#include "engine/scene/ComponentTypes.h"

namespace Verrin::WildWeave::Voice {

RecordedPhrasesInstaller::RecordedPhrasesInstaller() {
    // A static local is initialised once, so later installers do not register the type again.
    static const bool registered = (Engine::ComponentTypes::Register<RecordedPhrasesInstaller>(&RecordedPhrasesInstaller::CopyFields), true);
    (void)registered;
}

void RecordedPhrasesInstaller::InstallBindings() {
    Container().BindInterfacesTo<PersistentRecordedPhrases>().AsSingle().WithArguments(_configuration);
}

} // namespace Verrin::WildWeave::Voice
