#include "engine/render/TextCache.h"

#include "engine/core/Log.h"
#include "engine/render/AssetPath.h"
#include "engine/render/RenderDevice.h"

#include <SDL_ttf.h>

#include <functional>

namespace {
constexpr std::string_view BoldSuffix = "-Bold";

// "fonts/Face.ttf" -> "fonts/Face-Bold.ttf"; empty when the name already is a bold face.
std::string boldVariant(std::string_view file)
{
    const size_t dot = file.rfind('.');
    const std::string_view stem = file.substr(0, dot);
    if (stem.ends_with(BoldSuffix))
        return {};
    std::string name(stem);
    name += BoldSuffix;
    if (dot != std::string_view::npos)
        name += file.substr(dot);
    return name;
}

size_t utf8Length(std::string_view text)
{
    size_t count = 0;
    for (char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++count;
    return count;
}
}  // namespace

std::size_t TextCache::KeyHash::operator()(KeyView key) const
{
    const std::size_t h = std::hash<std::string_view>{}(key.text);
    return h ^ (std::hash<const void*>{}(key.font) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2));
}

TextCache::TextCache(SDL_Renderer* renderer, std::size_t capacity) : _renderer(renderer), _capacity(capacity)
{
    _fonts.reserve(16);
    _runs.reserve(capacity + 64);
    _scratch.reserve(256);
}

TextCache::~TextCache()
{
    // Runs refer to fonts by address only; textures go before the fonts for tidiness.
    _runs.clear();
    _fonts.clear();
}

std::unique_ptr<Font> TextCache::openFont(std::string_view file, int pixelSize, bool bold) const
{
    if (bold) {
        const std::string boldFile = boldVariant(file);
        if (boldFile.empty())
            return Font::open(AssetPath::resolve(file), pixelSize, false);
        if (auto font = Font::open(AssetPath::resolve(boldFile), pixelSize, false))
            return font;
    }
    return Font::open(AssetPath::resolve(file), pixelSize, bold);
}

Font* TextCache::font(std::string_view file, int pixelSize, bool bold)
{
    for (const FontEntry& entry : _fonts)
        if (entry.pixelSize == pixelSize && entry.bold == bold && entry.file == file)
            return entry.font.get();
    auto font = openFont(file, pixelSize, bold);
    if (!font)
        Log::warning("Font '" + std::string(file) + "' at " + std::to_string(pixelSize) + " px could not be opened; its text is not drawn.");
    _fonts.push_back(FontEntry{std::string(file), pixelSize, bold, std::move(font)});
    return _fonts.back().font.get();
}

const char* TextCache::terminated(std::string_view text)
{
    _scratch.assign(text);
    return _scratch.c_str();
}

Vector2 TextCache::estimate(const TextStyle& style, std::string_view text) const
{
    const float size = static_cast<float>(style.pixelSize);
    return {0.55f * size * static_cast<float>(utf8Length(text)), size};
}

TextRun TextCache::run(const TextStyle& style, std::string_view text)
{
    Font* face = font(style.font, style.pixelSize, style.bold);
    if (!face)
        return {nullptr, estimate(style, text)};
    if (text.empty())
        return {nullptr, {0.0f, static_cast<float>(face->height())}};

    if (auto it = _runs.find(KeyView(face, text)); it != _runs.end()) {
        ++_stats.hits;
        it->second.lastUse = ++_useCounter;
        it->second.lastFrame = _frame;
        return {it->second.texture.valid() ? &it->second.texture : nullptr, it->second.size};
    }

    ++_stats.misses;
    Entry entry;
    SDL_Surface* surface = TTF_RenderUTF8_Blended(face->ttf(), terminated(text), SDL_Color{255, 255, 255, 255});
    entry.texture = Texture::fromSurface(_renderer, surface);
    SDL_FreeSurface(surface);
    entry.size = entry.texture.valid()
                     ? Vector2(static_cast<float>(entry.texture.width()), static_cast<float>(entry.texture.height()))
                     : face->measure(terminated(text));
    entry.lastUse = ++_useCounter;
    entry.lastFrame = _frame;
    auto [it, inserted] = _runs.emplace(Key{face, std::string(text)}, std::move(entry));
    evictBeyondCapacity();
    return {it->second.texture.valid() ? &it->second.texture : nullptr, it->second.size};
}

Vector2 TextCache::measure(const TextStyle& style, std::string_view text)
{
    Font* face = font(style.font, style.pixelSize, style.bold);
    if (!face)
        return estimate(style, text);
    if (auto it = _runs.find(KeyView(face, text)); it != _runs.end())
        return it->second.size;
    return face->measure(terminated(text));
}

Vector2 TextCache::draw(RenderDevice& device, const TextStyle& style, std::string_view text, Vector2 topLeft)
{
    const TextRun r = run(style, text);
    if (r.texture)
        device.drawTexture(*r.texture, nullptr, Rect(topLeft.x, topLeft.y, r.size.x, r.size.y), style.color);
    return r.size;
}

void TextCache::evictBeyondCapacity()
{
    while (_runs.size() > _capacity) {
        auto oldest = _runs.end();
        for (auto it = _runs.begin(); it != _runs.end(); ++it)
            if (it->second.lastFrame != _frame && (oldest == _runs.end() || it->second.lastUse < oldest->second.lastUse))
                oldest = it;
        if (oldest == _runs.end())
            return;  // everything was used this frame; shrink on a later frame
        _runs.erase(oldest);
        ++_stats.evictions;
    }
}

void TextCache::setCapacity(std::size_t capacity)
{
    _capacity = capacity;
    evictBeyondCapacity();
}

TextCache::Stats TextCache::stats() const
{
    Stats s = _stats;
    s.entries = _runs.size();
    return s;
}

void TextCache::clear()
{
    _runs.clear();
}
