#pragma once

#include "engine/data/Asset.h"

// A data asset without content, used only as a marker whose identity is compared.
class EmptyScriptableObject : public Asset {};
