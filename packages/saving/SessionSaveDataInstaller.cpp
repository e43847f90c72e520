/*
 * Passes this installer's container to the bind function of each registered session class, in
 * listed order.
 */
#include "packages/saving/SessionSaveDataInstaller.h"

#include "packages/saving/SaveDataTypes.h"

namespace Verrin::Saving {

void SessionSaveDataInstaller::InstallBindings() {
    for (const SaveDataTypes::SessionSaveDataType& type : SaveDataTypes::SessionClasses()) type.bind(Container());
}

} // namespace Verrin::Saving
