#pragma once

// renderer: draws what the engine's components describe, with the OpenGL ES 3.0 subset (desktop
// GL 3.3 core through libepoxy; WebGL 2 in a browser build): cameras and their clear settings,
// lit primitive and blend-shape meshes with outlines, sprites, and UI canvases (images, raw images
// of render textures, texts from the engine's fonts, scroll-view clipping) in as few batches as
// there are materials and canvases. RenderStep runs it at the frame's rendering step. Depends on
// the whole engine (it reads render, animation, camera and UI components) and on nothing of the
// game; front ends give it a GL context and an area to draw to.

class Atlas;
class RenderStep;
class RenderTargets;
class Renderer;
class Shader;
class UiDrawer;
struct RenderStats;
struct Viewport;
