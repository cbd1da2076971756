#pragma once

// Old name of FieldCodec.h, kept while registrations move to self-describing types.
#include "engine/data/FieldCodec.h"
