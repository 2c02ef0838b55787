#pragma once
// Registers the UI component types (bases first) and their callable methods.
namespace eng {

class TypeRegistry;

void registerUITypes(TypeRegistry& types);

} // namespace eng
