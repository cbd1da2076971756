#pragma once

#include "engine/core/EngineModule.h"

#include "renderer/Renderer.h"

class Engine;

// Runs a renderer at the engine's rendering step of the frame (after the camera brain, before the
// end-of-frame routines), so what is drawn is the frame's final state and end-of-frame work sees it
// drawn. A front end attaches its renderer and the area to draw to; with none attached (headless)
// the step does nothing. The renderer is not owned and must be detached before it goes.
class RenderStep : public EngineModule {
public:
    explicit RenderStep(Engine& engine) : _engine(engine) {}

    std::uint32_t FrameSteps() const override { return StepBit(FrameStep::Render); }
    void RunFrameStep(FrameStep step) override;

    void Attach(Renderer* renderer) { _renderer = renderer; }
    void SetTarget(Viewport viewport, int framebufferWidth, int framebufferHeight) {
        _viewport = viewport;
        _framebufferWidth = framebufferWidth;
        _framebufferHeight = framebufferHeight;
    }
    Renderer* renderer() const { return _renderer; }
    Viewport viewport() const { return _viewport; }

private:
    Engine& _engine;
    Renderer* _renderer = nullptr;
    Viewport _viewport;
    int _framebufferWidth = 0;
    int _framebufferHeight = 0;
};
