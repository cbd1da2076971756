#pragma once

#include <string>

class Engine;

// Readies `engine` to play the game's content in `contentRoot` as the game starts it: the game's
// types registered, every asset loaded, then the publisher's persistent objects, which read their
// settings assets. The caller loads the first scene. The front ends, and tests and benchmarks that
// play the real game, all start through here.
void LoadGameContent(Engine& engine, const std::string& contentRoot);
