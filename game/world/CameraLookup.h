#pragma once

#include <string_view>

class Camera;
class CameraVariable;
class Component;

// How the camera components find their cameras.

// The camera `variable` holds while that camera lives; null when the variable is missing, holds
// none, or holds a camera that has been destroyed (nothing clears the variable when that happens).
Camera* PublishedCamera(const CameraVariable* variable);

// The camera on the object of `self`, which publishes it. Null, with an error naming `who` and the
// object, when the object has none: a publisher without a camera would clear or replace the
// published one with nothing.
Camera* CameraToPublish(const Component& self, std::string_view who);
