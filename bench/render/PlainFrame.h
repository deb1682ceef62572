#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A frame drawn the fastest plain SDL2 way a hand-written game would draw it, from a list of what
// to draw (the lines a DrawRecorder writes), with no engine code: opaque colours without blending,
// large translucent rectangles from an opaque texture made once with alpha modulation, curves and
// turned shapes filled as one span per pixel row (computed each frame, as moving shapes need),
// pictures loaded once, and each line of text rendered once into a texture of its own.
class PlainFrame {
public:
    PlainFrame(SDL_Renderer* renderer, std::string_view lines);
    PlainFrame(const PlainFrame&) = delete;
    PlainFrame& operator=(const PlainFrame&) = delete;
    ~PlainFrame();

    void draw();
    std::size_t drawCount() const { return _draws.size(); }

private:
    enum class Kind { Clear, Clip, NoClip, Rect, Rounded, Ellipse, Polygon, Picture };
    struct Draw {
        Kind kind;
        SDL_Color color;
        float x = 0, y = 0, w = 0, h = 0;  // box; for an ellipse its centre and radii
        float radius = 0, angle = 0;
        SDL_Rect source{};
        int flip = 0;
        SDL_Texture* texture = nullptr;  // pictures, text and large translucent rectangles
        std::vector<SDL_FPoint> points;  // polygons, and turned shapes as their outline
    };

    void parse(std::string_view line);
    void addShape(Draw draw);
    SDL_Texture* picture(const std::string& path);
    SDL_Texture* text(const std::string& path, int pixels, bool bold, const std::string& utf8);
    SDL_Texture* panel(int w, int h, SDL_Color color);
    // Whole pixels whose centres lie inside, one span per row.
    void fillRows(float top, float bottom, const Draw& d);
    void fillPolygon(const std::vector<SDL_FPoint>& points);
    void span(int row, float left, float right);
    void flushSpans();

    SDL_Renderer* _renderer;
    std::vector<Draw> _draws;
    std::vector<SDL_FRect> _spans;
    std::map<std::string, SDL_Texture*> _pictures;
    std::map<std::pair<std::string, int>, TTF_Font*> _fonts;
    std::vector<SDL_Texture*> _owned;
};
