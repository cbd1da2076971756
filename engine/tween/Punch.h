#pragma once

#include <glm/vec3.hpp>

#include "engine/tween/Ease.h"

// The offset of a punch from its resting value at `elapsed` seconds of `duration`.
//
// A punch is a chain of n = max(2, int(vibrato * duration)) segments; segment k lasts
// duration * (k + 1) / (1 + 2 + ... + n), so the swings get slower as they die out. Segment 0 ends
// at the punch vector; a middle segment k ends at the punch shortened to L - k * L / n (L its
// length), negated and scaled by `elasticity` for odd k; the last segment ends at no offset.
// Within a segment the offset moves from the previous end to this one by `ease`.
glm::vec3 PunchOffset(glm::vec3 punch, int vibrato, float elasticity, float duration, float elapsed,
                      Ease ease = kDefaultEase);
