#pragma once

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

struct SDL_Renderer;

// Pictures loaded once per path (relative to the assets root) and kept for the renderer's life.
// A picture that is missing or unreadable is reported once as a warning and then answers nullptr,
// so callers draw their plain-shape fallback without retrying every frame.
class SpriteCache {
public:
    explicit SpriteCache(SDL_Renderer* renderer) : _renderer(renderer) {}
    SpriteCache(const SpriteCache&) = delete;
    SpriteCache& operator=(const SpriteCache&) = delete;

    const Sprite* sprite(const std::string& path, float pixelsPerUnit = 100.0f);
    // A picture decoded from memory (a downloaded icon), stored under a key of the caller's choosing.
    const Sprite* addEncoded(const std::string& key, const void* data, std::size_t size, float pixelsPerUnit = 100.0f);
    bool contains(const std::string& key) const { return _entries.count(key) > 0; }
    // The key a texture of this cache was stored under; empty for any other texture.
    std::string_view keyOf(const Texture& texture) const;
    void clear() { _entries.clear(); }

private:
    struct Entry {
        Texture texture;
        Sprite sprite;
        bool loaded = false;
    };
    const Sprite* store(const std::string& key, Texture texture, float pixelsPerUnit, std::string_view what);

    SDL_Renderer* _renderer;
    std::unordered_map<std::string, std::unique_ptr<Entry>> _entries;
};
