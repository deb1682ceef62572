/*
 * Keeps each picture's texture and sprite together in one entry per key and hands out pointers to
 * the sprite. Failed loads are stored too, so sprite() tries a bad path once and then returns
 * null.
 */
#include "engine/render/SpriteCache.h"

#include "engine/core/Log.h"
#include "engine/render/AssetPath.h"

const Sprite* SpriteCache::sprite(const std::string& path, float pixelsPerUnit)
{
    // A hit ignores pixelsPerUnit: asking for 50 after a first load at 100 still gives 100.
    if (auto it = _entries.find(path); it != _entries.end())
        return it->second->loaded ? &it->second->sprite : nullptr;
    return store(path, Texture::loadImage(_renderer, AssetPath::resolve(path)), pixelsPerUnit, path);
}

const Sprite* SpriteCache::addEncoded(const std::string& key, const void* data, std::size_t size, float pixelsPerUnit)
{
    return store(key, Texture::decodeImage(_renderer, data, size), pixelsPerUnit, key);
}

const Sprite* SpriteCache::store(const std::string& key, Texture texture, float pixelsPerUnit, std::string_view what)
{
    auto entry = std::make_unique<Entry>();
    entry->loaded = texture.valid();
    if (!entry->loaded)
        Log::warning("Picture '" + std::string(what) + "' could not be loaded (" + Texture::lastError() + "); drawing a plain shape instead.");
    entry->texture = std::move(texture);
    // The sprite points at the entry's own texture, whose address holds because only the owning
    // pointer moves into the map.
    entry->sprite = Sprite{&entry->texture,
                           Rect(0.0f, 0.0f, static_cast<float>(entry->texture.width()), static_cast<float>(entry->texture.height())),
                           pixelsPerUnit > 0.0f ? pixelsPerUnit : 100.0f};
    Entry& stored = *(_entries[key] = std::move(entry));
    return stored.loaded ? &stored.sprite : nullptr;
}

std::string_view SpriteCache::keyOf(const Texture& texture) const
{
    // Matches by address, so a copy or a texture from elsewhere gives an empty key.
    for (const auto& [key, entry] : _entries)
        if (&entry->texture == &texture)
            return key;
    return {};
}
