#pragma once

// engine/camera: the rendering Camera (projection and the conversions between world, viewport and
// screen points), virtual cameras (shots with a priority, a fixed pose or a follow and look-at
// target), the brain on the real camera that shows the highest-priority live shot and blends
// between shots by a style and a time, and the state-driven camera whose live child follows the
// state of an animator. The camera system runs the brains at FrameStep::CameraBrain.
// Depends on engine/core, engine/data (its types' descriptions), engine/animation (Animator,
// AnimationCurve), engine/render (clear settings, screen, textures) and engine/physics (Ray).

class Camera;
class CameraBrain;
class CameraBlender;
class CameraSystem;
class StateDrivenCamera;
class VirtualCamera;
class VirtualCameraBase;
struct CameraBlendDefinition;
struct CameraState;
enum class CameraBlendStyle : unsigned char;
