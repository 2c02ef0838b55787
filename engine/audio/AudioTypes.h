#pragma once
// Registers the audio component types with their methods.

namespace eng {

class TypeRegistry;

void registerAudioTypes(TypeRegistry& types);

} // namespace eng
