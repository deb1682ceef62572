#pragma once

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

#include <span>
#include <string>
#include <vector>

class Texture;
struct SDL_Renderer;
struct SDL_Vertex;

// Drawing on an SDL renderer in its pixel space: origin top-left, y down, output pixels.
// Angles are degrees clockwise on screen, as SDL has them. Curved shapes are triangle fans
// through SDL_RenderGeometry, which stays fast on the software renderer. Blending is on.
class RenderDevice {
public:
    enum class Flip { None = 0, Horizontal = 1, Vertical = 2, Both = 3 };

    explicit RenderDevice(SDL_Renderer* renderer);
    RenderDevice(const RenderDevice&) = delete;
    RenderDevice& operator=(const RenderDevice&) = delete;
    ~RenderDevice();

    SDL_Renderer* sdlRenderer() const { return _renderer; }
    Vector2 outputSize() const;

    // Fills the whole target, ignoring clips.
    void clear(Color color);
    void fillRect(const Rect& rect, Color color, float angleDegrees = 0.0f);
    void fillRoundedRect(const Rect& rect, float radius, Color color, float angleDegrees = 0.0f);
    void fillCircle(Vector2 center, float radius, Color color);
    void fillEllipse(Vector2 center, Vector2 radii, Color color, float angleDegrees = 0.0f);
    // Points in order around the outline; the polygon must be convex.
    void fillConvexPolygon(std::span<const Vector2> points, Color color);
    // src in texture pixels (null: all of it); the tint multiplies the texture's colour and alpha.
    void drawTexture(const Texture& texture, const Rect* src, const Rect& dst, Color tint, float angleDegrees = 0.0f,
                     Flip flip = Flip::None);

    // Clips nest: each push intersects with the one before; pop restores it.
    void pushClip(const Rect& rect);
    void popClip();
    // Pops until only depth clips remain (after a drawer that failed half-way).
    void popClipsTo(int depth);
    int clipDepth() const { return static_cast<int>(_clips.size()); }
    // True while the current clip leaves nothing visible (draws are skipped).
    bool clippedAway() const { return !_clips.empty() && (_clips.back().width <= 0 || _clips.back().height <= 0); }

    // Writes what the target holds now as a PNG; the file appears whole or not at all.
    bool saveScreenshot(const std::string& pngPath) const;

private:
    // Fills the outline collected in _outline around its centre point.
    void fillOutline(Vector2 center, Color color);
    void appendArc(Vector2 center, Vector2 radii, float fromRadians, float toRadians, int segments);
    void rotateOutline(Vector2 pivot, float angleDegrees);
    void applyClip();

    SDL_Renderer* _renderer;
    std::vector<Rect> _clips;
    std::vector<Vector2> _outline;
    std::vector<SDL_Vertex> _vertices;
    std::vector<int> _indices;
};
