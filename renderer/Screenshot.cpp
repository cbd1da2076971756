/*
 * Encodes RGBA pixels to PNG bytes in memory, then saves those bytes, passing failures back as
 * text in the returned string.
 */
#include "renderer/Screenshot.h"

#include <cstring>
#include <stb/stb_image_write.h>

#include "engine/data/FileSystem.h"

std::string EncodePng(int width, int height, const std::vector<unsigned char>& rgba) {
    std::string png;
    // The factors are widened before multiplying so a large size cannot overflow int; a 2x3
    // picture needs 24 bytes, and extra ones are ignored.
    if (width <= 0 || height <= 0 ||
        rgba.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        return png;
    }
    // The output may arrive in pieces, hence the appending.
    stbi_write_png_to_func(
        [](void* context, void* data, int size) {
            static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                                       static_cast<std::size_t>(size));
        },
        &png, width, height, 4, rgba.data(), width * 4);
    return png;
}

std::string WritePng(const std::string& path, int width, int height, const std::vector<unsigned char>& rgba) {
    const std::string png = EncodePng(width, height, rgba);
    if (png.empty()) {
        return "there is no picture to write (" + std::to_string(width) + "x" + std::to_string(height) + ")";
    }
    const int error = WriteWholeFile(path, png);
    return error == 0 ? std::string() : std::string(std::strerror(error));
}
