#pragma once
#include "engine/data/EnumNames.h"

// What a camera does to its target before drawing: fill it with the sky, with its background
// colour, clear only depth (draw over what is there), or nothing at all (keep colour and depth,
// which is how the contract keeps its ink in a render texture).
enum class CameraClearFlags : unsigned char { Skybox, SolidColor, Depth, Nothing };
PACTUM_ENUM_NAMES(CameraClearFlags, "CameraClearFlags", Skybox, SolidColor, Depth, Nothing);
