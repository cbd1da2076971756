#pragma once

// engine/ui: the user interface. RectTransform (rectangles laid out by anchors), Canvas and
// CanvasScaler (where a UI tree is drawn and at what scale), the graphics (Image, RawImage, Text
// with rich text, measured and laid out from a real font by Font, Fonts and TextLayout), the
// controls (Button, Toggle, InputField, ScrollRect), a vertical layout and a content size fitter, and
// the event system with its input module, which turns this frame's pointer input into pointer
// events on the top-most UI graphic or world collider. Depends on engine/core, engine/data,
// engine/input, engine/physics, engine/camera, engine/render and engine/tween (the UI's fill and size
// tweens).

class RectTransform;
class Canvas;
class CanvasScaler;
class Graphic;
class Image;
class RawImage;
class Text;
class Button;
class Toggle;
class InputField;
class ScrollRect;
class VerticalLayoutGroup;
class ContentSizeFitter;
class LayoutUtility;
class Font;
class Fonts;
class TextLayout;
class EventSystem;
class StandaloneInputModule;
class PhysicsRaycaster;
struct PointerEventData;
struct RaycastResult;
