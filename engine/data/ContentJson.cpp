/*
 * Parses content text into a JSON tree while enforcing a size limit, a depth limit and unique
 * keys. ParseContentJson checks the size, then hands a DocumentBuilder to the parser, which calls
 * it for each value, key and bracket. A callback that returns false stops the parse at once, and
 * the builder's message tells why. The caller gets either the whole document or nullopt with one
 * logged error.
 */
#include "engine/data/ContentJson.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/data/FieldReader.h"

using nlohmann::json;

namespace {

// Builds the document from the reader's events, so that depth and repeated keys are checked while
// reading, before any tree exists. Containers are built in place: `_open` holds the open ones,
// innermost last, with the path segment that leads to each.
class DocumentBuilder {
public:
    using number_integer_t = json::number_integer_t;
    using number_unsigned_t = json::number_unsigned_t;
    using number_float_t = json::number_float_t;
    using string_t = json::string_t;
    using binary_t = json::binary_t;

    bool null() { return Add(nullptr); }
    bool boolean(bool value) { return Add(value); }
    bool number_integer(number_integer_t value) { return Add(value); }
    bool number_unsigned(number_unsigned_t value) { return Add(value); }
    bool number_float(number_float_t value, const string_t& /*text*/) { return Add(value); }
    bool string(string_t& value) { return Add(std::move(value)); }
    bool binary(binary_t& /*value*/) { return Fail({}, {}, "binary values are not JSON"); }

    bool start_object(std::size_t /*size*/) { return Open(json::object()); }
    bool start_array(std::size_t /*size*/) { return Open(json::array()); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }

    bool key(string_t& name) {
        json& object = *_open.back().value;
        // Place inserts a key as soon as its value begins, so a key already present here is a
        // repeat: {"a": 1, "a": 2} fails at the second "a".
        if (object.contains(name)) {
            return Fail(Path(), name,
                        "the key is given twice in one object; give it once (a reader would keep only the "
                        "last one)");
        }
        // One field is enough for all levels, because the value's event follows directly and uses
        // the key before a nested object can replace it.
        _key = std::move(name);
        return true;
    }

    bool parse_error(std::size_t position, const std::string& token, const json::exception& error) {
        std::string message = error.what();
        if (const std::size_t close = message.find("] "); close != std::string::npos) {
            // Removes the library's "[json.exception...] " tag and keeps the readable part.
            message.erase(0, close + 2);
        }
        // Only this case sets _position. Syntax errors already carry their line and column in the
        // library's text.
        if (error.id == 406) {  // a number out of the range of a double
            const std::size_t quote = message.find('\'');
            const std::string number = quote == std::string::npos
                                           ? std::string()
                                           : message.substr(quote + 1, message.rfind('\'') - quote - 1);
            message = "the number " + number + " is too large";
            _position = position > token.size() ? position - token.size() : 1;  // where the number starts
        }
        _message = std::move(message);
        return false;
    }

    json& document() { return _root; }
    const std::string& message() const { return _message; }
    std::size_t position() const { return _position; }

private:
    struct Open_ {
        // Points into the parent container. It stays valid while open because only the innermost
        // container grows; the parent's list cannot reallocate until this one is closed.
        json* value;
        std::string segment;
    };

    // Where the next value goes: the root, the end of the open list, or the key just read.
    json* Place(std::string& segment) {
        if (_open.empty()) {
            return &_root;
        }
        json& container = *_open.back().value;
        if (container.is_array()) {
            // The size before the push is the new element's index, so the third element gets
            // "[2]". The null is a placeholder that the caller overwrites.
            segment = "[" + std::to_string(container.size()) + "]";
            container.push_back(nullptr);
            return &container.back();
        }
        // A key of the outermost object gets no leading dot, so the joined segments read like
        // "fields.costs[2]".
        segment = _open.size() == 1 ? _key : "." + _key;
        return &container[_key];
    }

    bool Add(json value) {
        std::string segment;
        *Place(segment) = std::move(value);
        return true;
    }

    bool Open(json empty) {
        // Tested before Place, so a refused container leaves nothing in the tree and the error
        // names the container around it. Exactly kMaxJsonDepth open levels are allowed.
        if (_open.size() >= kMaxJsonDepth) {
            return Fail(Path(), {},
                        "lists and objects nest deeper than " + std::to_string(kMaxJsonDepth) + " levels");
        }
        std::string segment;
        json* place = Place(segment);
        *place = std::move(empty);
        _open.push_back({place, std::move(segment)});
        return true;
    }

    bool Close() {
        _open.pop_back();
        return true;
    }

    // Leads to the innermost open container. The root adds nothing, since its segment is empty.
    std::string Path() const {
        std::string path;
        for (const Open_& open : _open) {
            path += open.segment;
        }
        return path;
    }

    bool Fail(const std::string& path, const std::string& key, const std::string& message) {
        // The file name is left empty because ParseContentJson puts it in front when it logs.
        _message = FormatContentError({}, path, key, message);
        return false;
    }

    json _root;
    std::vector<Open_> _open;
    std::string _key;
    std::string _message;
    std::size_t _position = 0;
};

// "line 3, column 7" of the byte after `offset` bytes (both counted from 1).
std::string LineAndColumn(std::string_view text, std::size_t offset) {
    offset = std::min(offset, text.size());
    std::size_t line = 1;
    std::size_t column = 1;
    for (std::size_t i = 0; i < offset; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

}  // namespace

std::optional<json> ParseContentJson(std::string_view text, std::string_view file) {
    const auto fail = [&](const std::string& message) {
        Log::Error("Data: " + std::string(file) + ": invalid JSON: " + message);
        return std::nullopt;
    };
    // Checked first, so an oversized file costs no parsing or tree building.
    if (text.size() > kMaxContentFileBytes) {
        return fail("the file is " + std::to_string(text.size()) + " bytes long, more than the " +
                    std::to_string(kMaxContentFileBytes) + " a content file may have");
    }
    try {
        DocumentBuilder builder;
        if (!json::sax_parse(text.begin(), text.end(), &builder)) {
            // Position 0 means that none was recorded; repeated keys and excess depth are located
            // by their path in the message instead.
            if (builder.position() > 0) {
                return fail("at " + LineAndColumn(text, builder.position()) + ": " + builder.message());
            }
            return fail(builder.message());
        }
        // Moves the finished tree out of the builder, which is about to be destroyed, instead of
        // copying it.
        return std::move(builder.document());
    } catch (const std::exception& error) {
        // The reader reports its errors through the builder; this is for anything else (memory).
        return fail(error.what());
    }
}
