#pragma once

class TypeRegistry;

// The UI utilities' content types: displays, bars, timers, canvas and screen helpers.
void RegisterGameUiTypes(TypeRegistry& registry);
