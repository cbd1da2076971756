/*
 * Binds the number listener to float, so its events pass floats.
 */
#pragma once

#include "game/variables/FloatReference.h"
#include "game/variables/FloatVariable.h"
#include "game/variables/NumberChangeListener.h"

class FloatChangeListener : public NumberChangeListener<float, FloatVariable, FloatReference> {};
