/*
 * Forwards attribute calls on an interactable to the registry it hands out, keeping no state of
 * its own. The kind K selects the entries, so adding, finding and removing an attribute must all
 * name the same K. Lookups pass over disabled attributes unless the caller asks for them.
 */
#pragma once
// The registry operations of AttributesHandler on any interactable, plus HasAttribute.
#include "packages/interaction/contracts/AttributesHandler.h"
#include "packages/interaction/contracts/IInteractable.h"

namespace Verrin::Interaction::Attributes {

template <class K>
void AddAttribute(Interactables::IInteractable<>& interactable, K& attribute) {
    // K is deduced when left out: passing a GrabInteractAttribute object makes that class the
    // kind, not IGrabInteractAttribute, so name the interface explicitly.
    interactable.AttributesHandler().AddAttribute<K>(attribute);
}
template <class K>
bool RemoveAttribute(Interactables::IInteractable<>& interactable, K& attribute) {
    // Takes the kind used when adding, not the attribute's concrete class.
    return interactable.AttributesHandler().RemoveAttribute<K>(attribute);
}
template <class K>
K* GetAttribute(Interactables::IInteractable<>& interactable, bool includeDisabled = false) {
    return interactable.AttributesHandler().GetAttribute<K>(includeDisabled);
}
template <class K>
bool TryGetAttribute(Interactables::IInteractable<>& interactable, K*& attribute, bool includeDisabled = false) {
    return interactable.AttributesHandler().TryGetAttribute<K>(attribute, includeDisabled);
}
template <class K>
AttributeSequence<K> GetAttributes(Interactables::IInteractable<>& interactable, bool includeDisabled = false) {
    return interactable.AttributesHandler().GetAttributes<K>(includeDisabled);
}
template <class K>
bool TryGetAttributes(Interactables::IInteractable<>& interactable, AttributeSequence<K>& sequence,
                      bool includeDisabled = false) {
    return interactable.AttributesHandler().TryGetAttributes<K>(sequence, includeDisabled);
}
template <class K>
int GetAttributeCount(Interactables::IInteractable<>& interactable, bool includeDisabled = false) {
    return interactable.AttributesHandler().GetAttributeCount<K>(includeDisabled);
}
// At least one enabled attribute of K.
template <class K>
bool HasAttribute(Interactables::IInteractable<>& interactable) {
    // Not the same as being registered: an interactable whose attributes of K are all disabled
    // gives false.
    return GetAttributeCount<K>(interactable, false) > 0;
}

} // namespace Verrin::Interaction::Attributes
