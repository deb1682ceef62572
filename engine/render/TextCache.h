#pragma once

#include "engine/render/Font.h"
#include "engine/render/TextStyle.h"
#include "engine/render/Texture.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class RenderDevice;
struct SDL_Renderer;

// A rendered run: its white picture (null for empty text or a missing font) and its size in pixels.
struct TextRun {
    const Texture* texture = nullptr;
    Vector2 size;
};

// Fonts by (file, pixel size, bold) and text runs rendered once into textures, keyed by (font, text).
// A label that did not change is a lookup, not a re-render. Beyond the capacity the least recently
// used runs are dropped, but never one used in the current frame, so a run fetched earlier in a
// frame stays valid until the next beginFrame().
class TextCache {
public:
    struct Stats {
        std::uint64_t hits = 0;
        std::uint64_t misses = 0;  // runs rendered
        std::uint64_t evictions = 0;
        std::size_t entries = 0;
    };

    explicit TextCache(SDL_Renderer* renderer, std::size_t capacity = 512);
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;
    ~TextCache();

    // Null when the font file cannot be read (reported once). Bold uses the face's "-Bold" file
    // when one lies beside it, else emboldens the regular face.
    Font* font(std::string_view file, int pixelSize, bool bold);
    TextRun run(const TextStyle& style, std::string_view text);
    // Size without rendering; an estimate when the font is missing.
    Vector2 measure(const TextStyle& style, std::string_view text);
    // Draws the run with its top-left corner at topLeft, tinted by the style's colour; returns its size.
    Vector2 draw(RenderDevice& device, const TextStyle& style, std::string_view text, Vector2 topLeft);

    void beginFrame() { ++_frame; }
    void setCapacity(std::size_t capacity);
    std::size_t capacity() const { return _capacity; }
    Stats stats() const;
    void clear();

private:
    struct FontEntry {
        std::string file;
        int pixelSize;
        bool bold;
        std::unique_ptr<Font> font;
    };
    struct Key {
        const Font* font;
        std::string text;
    };
    struct KeyView {
        KeyView(const Font* f, std::string_view t) : font(f), text(t) {}
        KeyView(const Key& key) : font(key.font), text(key.text) {}  // NOLINT: lets the map compare both kinds
        const Font* font;
        std::string_view text;
    };
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(KeyView key) const;
    };
    struct KeyEqual {
        using is_transparent = void;
        bool operator()(KeyView a, KeyView b) const { return a.font == b.font && a.text == b.text; }
    };
    struct Entry {
        Texture texture;
        Vector2 size;
        std::uint64_t lastUse = 0;
        std::uint64_t lastFrame = 0;
    };

    std::unique_ptr<Font> openFont(std::string_view file, int pixelSize, bool bold) const;
    const char* terminated(std::string_view text);
    Vector2 estimate(const TextStyle& style, std::string_view text) const;
    void evictBeyondCapacity();

    SDL_Renderer* _renderer;
    std::size_t _capacity;
    std::vector<FontEntry> _fonts;
    std::unordered_map<Key, Entry, KeyHash, KeyEqual> _runs;
    std::string _scratch;  // NUL-terminated copy for SDL_ttf
    std::uint64_t _frame = 1;
    std::uint64_t _useCounter = 0;
    Stats _stats;
};
