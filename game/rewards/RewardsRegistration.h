#pragma once

class TypeRegistry;

// Registers the reward icons (doobers, their spawner base and the particle doobers).
void RegisterRewardsTypes(TypeRegistry& registry);
