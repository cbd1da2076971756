#pragma once

// engine/render: what content says is drawn, without drawing it. Render components (MeshRenderer
// with primitive meshes, SpriteRenderer), sprites and textures as named assets, the screen's size
// and the clear settings of cameras. The window front end reads these to draw; the engine and the
// tests only store them. Depends on engine/core and engine/data (its types' descriptions, texture
// and sprite assets).

class Sprite;
class Texture;
class MeshRenderer;
class SpriteRenderer;
class Screen;
enum class PrimitiveType : unsigned char;
enum class CameraClearFlags : unsigned char;
enum class SpriteDrawMode : unsigned char;
