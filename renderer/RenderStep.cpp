/*
 * Passes the render step to the attached renderer and ignores other steps.
 */
#include "renderer/RenderStep.h"

void RenderStep::RunFrameStep(FrameStep step) {
    if (step == FrameStep::Render && _renderer != nullptr) {
        _renderer->Render(_engine, _viewport, _framebufferWidth, _framebufferHeight);
    }
}
