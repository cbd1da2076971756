#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Fwd.h"

class StateHash;

// The state of a running engine as one number, for checking that a play is deterministic: the QA
// bot, the determinism test and replays compare it.
//
// It takes every loaded scene in order (its name, then each root's tree depth-first: every object's
// name, active flag, world position, world rotation and local scale, then what each of its
// components adds), then every asset in the database's order (what each adds). What an object adds
// is its AddToStateHash: a dialogue runner its node and whether it runs, a variable its name and
// value. The same seed, input and content give the same number on every machine. Object identities
// are left out (they depend on what was made before), and so is the tree's shape except through the
// order of the walk: an object made a root where it stood, right after its old parent, reads alike.
void AddEngineState(Engine& engine, StateHash& hash);
std::uint64_t EngineStateHash(Engine& engine);

// A fingerprint of the content in `folder` as the game loads it: every file's path (relative, with
// forward slashes) and bytes, in path order. The notes for writers (*.md) and the schema their
// editors read (pactum.schema.json) are left out: the game never opens them. A missing folder
// fingerprints as empty.
std::uint64_t ContentFingerprint(const std::string& folder);
