/*
 * Defines construction and destruction where SceneBuilder is complete, as the owning unique_ptr
 * needs.
 */
#include "engine/scenes/AsyncOperation.h"

#include "engine/data/SceneBuilder.h"

AsyncOperation::AsyncOperation(std::string sceneName, bool unload, LoadSceneMode mode)
    : _sceneName(std::move(sceneName)), _unload(unload), _mode(mode) {}

AsyncOperation::~AsyncOperation() = default;
