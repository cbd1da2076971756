/*
 * Finds the face for a text, either a content file or one of four default faces. Both routes end
 * in LoadOnce, whose map owns the fonts by full path, while the default arrays hold plain pointers
 * into it.
 */
#include "engine/ui/Fonts.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/Resources.h"

#ifndef PACTUM_FONT_DIR
#define PACTUM_FONT_DIR "/usr/share/fonts/truetype/dejavu"
#endif

namespace {
// In the order of FontStyle, whose value is the index.
constexpr std::array<const char*, 4> kDefaultFaceFiles = {
    "DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSans-Oblique.ttf", "DejaVuSans-BoldOblique.ttf"};
}

Fonts::Fonts(Engine& engine) : _engine(engine), _defaultFolder(PACTUM_FONT_DIR) {}

void Fonts::SetDefaultFolder(std::string folder) {
    _defaultFolder = std::move(folder);
    // Forgets the lookups but keeps _loaded, so pointers handed out earlier stay valid.
    _defaultFaces = {};
    _defaultTried = {};
}

const Font* Fonts::LoadOnce(const std::string& fullPath) {
    auto found = _loaded.find(fullPath);
    if (found != _loaded.end()) {
        return found->second.get();
    }
    std::unique_ptr<Font> font = Font::Load(fullPath);
    if (font == nullptr) {
        Log::Error("Text: cannot read the font " + fullPath + "; texts are measured with a fallback");
    }
    // A failed load is stored as null, which keeps the error from being logged again.
    return _loaded.emplace(fullPath, std::move(font)).first->second.get();
}

const Font* Fonts::Find(const std::string& fontPath, FontStyle style) {
    if (!fontPath.empty()) {
        Resources& resources = _engine.Module<Resources>();
        if (!resources.IsAllowed(fontPath)) {
            return nullptr;
        }
        return LoadOnce(resources.contentRoot() + "/" + fontPath);
    }
    const auto index = static_cast<std::size_t>(style);
    // The flag tells a face that failed from one not yet tried, as both are null.
    if (!_defaultTried[index]) {
        _defaultTried[index] = true;
        _defaultFaces[index] = LoadOnce(_defaultFolder + "/" + kDefaultFaceFiles[index]);
    }
    return _defaultFaces[index];
}
