#pragma once

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

class DrawRecorder;
class Texture;
struct SDL_Color;
struct SDL_FPoint;
struct SDL_FRect;
struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

// Drawing on an SDL renderer in the pixel space of its view: origin at the view's top-left, y
// down, output pixels. The view is the whole output unless the host sets a smaller one; the rest
// of the output shows as bars of their own colour.
// Angles are degrees clockwise on screen, as SDL has them. Shapes are filled as one span per
// pixel row (the pixels whose centres lie inside), so only covered pixels are touched and nothing
// is allocated. Opaque colours are written without blending; large translucent rectangles are
// drawn from a cached opaque texture with alpha modulation, which SDL's software blitter blends
// several times faster than a blended fill. Anything wholly outside the output or the clip is
// not submitted at all. A recorder, when set, is told of every draw that is submitted.
class RenderDevice {
public:
    enum class Flip { None = 0, Horizontal = 1, Vertical = 2, Both = 3 };
    // A part of a texture (src, texture pixels) and where it goes (dst).
    struct TexturePiece {
        Rect src;
        Rect dst;
    };
    // What reached SDL since the last clear(), and what was left out.
    struct Stats {
        int fills = 0;     // rectangles and shapes
        int textures = 0;  // texture draws
        int culled = 0;    // draws wholly outside the visible area, not submitted
        int panels = 0;    // panel textures made, or made larger
    };

    explicit RenderDevice(SDL_Renderer* renderer);
    RenderDevice(const RenderDevice&) = delete;
    RenderDevice& operator=(const RenderDevice&) = delete;
    ~RenderDevice();

    SDL_Renderer* sdlRenderer() const { return _renderer; }
    Vector2 outputSize() const;
    // The view within the output, origin top-left; an empty rect is the whole output.
    void setView(const Rect& pixels, Color bars);
    // What everything draws in: the view's size.
    Vector2 viewSize() const;

    // Fills the view, and the bars around it, ignoring clips; starts a new frame's stats.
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
    // Parts of one texture with one tint, turned together about pivot (the glyphs of a line of
    // text). The recorder is not told: whoever draws them says what they are.
    void drawPieces(const Texture& texture, std::span<const TexturePiece> pieces, Color tint, float angleDegrees,
                    Vector2 pivot);

    // Clips nest: each push intersects with the one before; pop restores it.
    void pushClip(const Rect& rect);
    void popClip();
    // Pops until only depth clips remain (after a drawer that failed half-way).
    void popClipsTo(int depth);
    int clipDepth() const { return static_cast<int>(_clips.size()); }
    // True while the current clip leaves nothing visible (draws are skipped).
    bool clippedAway() const { return !_clips.empty() && (_clips.back().width <= 0 || _clips.back().height <= 0); }

    const Stats& stats() const { return _stats; }

    // While rehearsing, draws make what they will need (panels, textures for each kind of draw,
    // glyphs) but nothing reaches the target: a first frame played ahead at a scene load.
    void setRehearsing(bool rehearsing) { _rehearsing = rehearsing; }
    // Makes the panel a rectangle of this colour and size (in pixels) will be drawn from, when it
    // is drawn from one, ahead of its first draw.
    void preparePanel(Color color, float width, float height);
    // Makes the copy of the texture a draw of its part source, in this tint and size (in pixels),
    // will take, ahead of its first draw.
    void prepareTexture(const Texture& texture, const Rect& source, Color tint, float width, float height);
    bool rehearsing() const { return _rehearsing; }

    // Null: nothing is recorded.
    void setRecorder(DrawRecorder* recorder) { _recorder = recorder; }
    DrawRecorder* recorder() const { return _recorder; }

    // Writes what the whole target holds now, bars too, as a PNG; the file appears whole or not at all.
    bool saveScreenshot(const std::string& pngPath) const;

private:
    // A cached opaque texture of one colour, as large as the largest rectangle drawn from it so far,
    // for large translucent rectangles: each takes the part of it its size needs.
    struct Panel {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        std::uint32_t rgb = 0;
        std::uint64_t lastUse = 0;
    };
    // Whole pixels: x0, y0 inclusive, x1, y1 exclusive.
    struct PixelBox {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    };

    // False (and counted as culled) when the device-space box cannot show.
    bool admits(float x0, float y0, float x1, float y1);
    void useColor(Color color);
    // Fills the convex outline collected in _outline.
    void fillOutline(Color color);
    void appendArc(Vector2 center, Vector2 radii, float fromRadians, float toRadians, int segments);
    void rotateOutline(Vector2 pivot, float angleDegrees);
    bool drawPanel(const Rect& rect, Color color);
    // One copy of a texture's part (SDL_RenderCopy), from the texture's copy for this kind of draw.
    void copy(const Texture& texture, SDL_Rect source, SDL_FRect target, Color tint, float angleDegrees,
              const SDL_FPoint* pivot, Flip flip);
    // A stretched copy reaching past the output makes SDL's software renderer allocate: cuts it to
    // the whole source pixels that land in the view; false when none do.
    bool fitInView(SDL_Rect& source, SDL_FRect& target) const;
    // The panel of this colour, at least width x height; made (or made larger) when it is not.
    Panel* panelFor(int width, int height, std::uint32_t rgb);
    // A large translucent rectangle on an offscreen target: blended into its pixels in place, the
    // way SDL would blend a panel, without a texture.
    void blendIntoSurface(const Rect& rect, SDL_Color color);
    bool makePanel(Panel& panel, int width, int height, std::uint32_t rgb);
    void applyClip();
    // The view as SDL has it: the whole output when none is set or it is no smaller.
    SDL_Rect viewPixels() const;

    SDL_Renderer* _renderer;
    SDL_Surface* _surface;  // the offscreen target's pixels, when large translucent boxes can be blended there
    Rect _view;
    Color _bars = Color::black();
    PixelBox _visible;  // the view, within the clip
    int _viewWidth = 0;
    int _viewHeight = 0;
    bool _blending = true;
    Stats _stats;
    DrawRecorder* _recorder = nullptr;
    bool _rehearsing = false;
    std::uint64_t _panelUses = 0;
    std::vector<Rect> _clips;
    std::vector<Vector2> _outline;
    std::vector<float> _rowLeft;
    std::vector<float> _rowRight;
    std::vector<SDL_FRect> _spans;
    std::vector<Panel> _panels;
};
