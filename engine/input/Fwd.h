#pragma once

// engine/input: the mouse and touch state of a frame. Front ends (and tests, and the autoplay
// driver) queue raw events into the engine's InputModule at any time; at the input step of each
// frame the module takes a snapshot, which the Input facade reads for the rest of the frame.
// Depends on engine/core.

class Input;
class InputModule;
struct Touch;
enum class TouchPhase : unsigned char;
