/*
 * Binds the number listener to int, so its events pass ints.
 */
#pragma once

#include "game/variables/IntReference.h"
#include "game/variables/IntVariable.h"
#include "game/variables/NumberChangeListener.h"

class IntChangeListener : public NumberChangeListener<int, IntVariable, IntReference> {};
