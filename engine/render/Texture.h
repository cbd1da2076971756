#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "engine/core/Fwd.h"
#include "engine/data/Asset.h"

// A picture that the front end uploads or renders into: the base of render textures and of
// textures shown by raw images. Only its size is known to the engine; pixels live with the front
// end. A data asset, so components may point at it.
class Texture : public Asset {
public:
    static void Describe(TypeBuilder<Texture>& type);

    explicit Texture(std::string name = {}, int width = 0, int height = 0)
        : Asset(std::move(name)), _width(width), _height(height) {}

    int width() const { return _width; }
    int height() const { return _height; }
    void SetSize(int width, int height) {
        _width = width;
        _height = height;
    }

    // Asks for the picture to be cleared to transparent: the front end clears it before it next
    // draws into it. Requests are counted, so a request made while nothing draws is still honoured.
    void Clear() { ++_clearRequests; }
    std::uint32_t clearRequests() const { return _clearRequests; }

private:
    int _width;
    int _height;
    std::uint32_t _clearRequests = 0;
};
