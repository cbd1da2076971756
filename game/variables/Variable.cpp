/*
 * Emits the one shared instantiation of Variable for six value types.
 */
#include "game/variables/Variable.h"

template class Variable<bool>;
template class Variable<int>;
template class Variable<float>;
template class Variable<std::string>;
template class Variable<glm::vec3>;
template class Variable<Color>;
