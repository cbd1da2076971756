#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>

#include "engine/core/EngineModule.h"
#include "engine/ui/Font.h"

class Engine;

// The four faces of a family, by style.
enum class FontStyle : unsigned char { Regular, Bold, Italic, BoldItalic };

// The fonts of one engine, loaded on first use and kept for the engine's life. The default
// family (a text whose font is empty) is DejaVu Sans with its bold, oblique and bold-oblique faces,
// read from the default font folder: the copy the build makes, unless a front end or test sets
// another one. A text naming a font uses that content file for every style (no synthetic bold).
//
// A face that cannot be read is reported once and measured with a fallback (every character half
// an em wide, lines 1.2 em), so layout still gives usable sizes.
class Fonts : public EngineModule {
public:
    explicit Fonts(Engine& engine);

    void SetDefaultFolder(std::string folder);
    const std::string& defaultFolder() const { return _defaultFolder; }

    // The face for a text's font path (empty: the default family) and style, or null when it
    // cannot be read.
    const Font* Find(const std::string& fontPath, FontStyle style);

    static FontStyle StyleOf(bool bold, bool italic) {
        return bold ? (italic ? FontStyle::BoldItalic : FontStyle::Bold)
                    : (italic ? FontStyle::Italic : FontStyle::Regular);
    }

private:
    const Font* LoadOnce(const std::string& fullPath);

    Engine& _engine;
    std::string _defaultFolder;
    std::array<const Font*, 4> _defaultFaces{};
    std::array<bool, 4> _defaultTried{};
    // By full path; null when it failed (reported once).
    std::map<std::string, std::unique_ptr<Font>> _loaded;
};
