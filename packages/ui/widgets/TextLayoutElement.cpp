/*
 * Reports the preferred size of the text on the same object as a minimum size, read afresh at each
 * query so that it follows changes of the text.
 */
#include "packages/ui/widgets/TextLayoutElement.h"

#include "engine/scene/ComponentTypes.h"
#include "engine/scene/SceneObject.h"

namespace Verrin::UI {

TextLayoutElement::TextLayoutElement() {
    static const bool registered = (Engine::ComponentTypes::Register<TextLayoutElement>(), true);
    (void)registered;
}

void TextLayoutElement::OnComponentCreated() {
    if (GetComponent<Engine::RichText>() == nullptr) sceneObject().AddComponent<Engine::RichText>();
}

const Engine::RichText* TextLayoutElement::Text() const {
    // The lookup is repeated while the handle yields null, so a text added later is still found.
    if (_textMesh.Get() == nullptr) _textMesh = Engine::Handle<Engine::RichText>(GetComponent<Engine::RichText>());
    return _textMesh.Get();
}

float TextLayoutElement::minWidth() const {
    // With the flag off the text is not even looked up, and the answer is 0, the same as with no
    // text.
    const Engine::RichText* text = _usePreferredWidth ? Text() : nullptr;
    return text != nullptr ? text->preferredWidth() : 0.0f;
}

float TextLayoutElement::minHeight() const {
    const Engine::RichText* text = _usePreferredHeight ? Text() : nullptr;
    return text != nullptr ? text->preferredHeight() : 0.0f;
}

} // namespace Verrin::UI
