#pragma once

class TypeRegistry;

// Registers the reward icons (doobers) with their serialized fields and the methods scene events may
// call.
void RegisterRewardsTypes(TypeRegistry& registry);
