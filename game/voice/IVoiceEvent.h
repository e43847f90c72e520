#pragma once
// The contracts of voice events: entity events that a spoken (or gestured) command can trigger. They
// are empty marker bases of the event structs, so an event stays a plain value; the concepts below ask
// whether a type carries a marker. A type may carry several markers, each of which stands for
// IVoiceEvent as well.
#include <type_traits>

namespace Verrin::WildWeave::Voice {

// Every event that a voice intent can trigger.
struct IVoiceEvent {};

// A voice event that counts as magic for the voice-magic block.
struct IMagicCommandVoiceEvent : IVoiceEvent {};

// A voice event that copies what the phrase said into itself before it is raised (its Configure comes
// with the intents it reads).
struct IConfigurableVoiceEvent : IVoiceEvent {};

// is_base_of rather than derived_from: an event with two markers holds two IVoiceEvent bases.
template <class T>
concept VoiceEvent = std::is_class_v<T> && std::is_base_of_v<IVoiceEvent, T>;
template <class T>
concept MagicCommandVoiceEvent = VoiceEvent<T> && std::is_base_of_v<IMagicCommandVoiceEvent, T>;
template <class T>
concept ConfigurableVoiceEvent = VoiceEvent<T> && std::is_base_of_v<IConfigurableVoiceEvent, T>;

} // namespace Verrin::WildWeave::Voice
