#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/Renderer.h"

#include <string>

struct Sprite;

// Draws a sprite, or a plain shape when it has none (or its picture could not be loaded), centred
// on its object and following the object's world position, rotation and scale.
// Sizes are world units before the object's scale; the corner radius and outline width are world
// units after it, so a squashed rounded bar keeps round corners.
class SpriteRenderer : public Renderer {
public:
    enum class Shape { Rectangle, RoundedRectangle, Circle };

    Shape shape() const { return _shape; }
    void setShape(Shape shape) { _shape = shape; }
    Vector2 size() const { return _size; }
    void setSize(Vector2 size) { _size = size; }
    float cornerRadius() const { return _cornerRadius; }
    void setCornerRadius(float radius) { _cornerRadius = radius; }

    Color color() const { return _color; }
    void setColor(Color color) { _color = color; }

    // A sprite owned elsewhere (it must outlive this renderer), or null for the shape.
    const Sprite* sprite() const { return _sprite; }
    void setSprite(const Sprite* sprite);
    // A picture under the assets root, loaded through the RenderSystem's cache when first drawn.
    void setSpritePath(std::string path);

    bool flipX() const { return _flipX; }
    void setFlipX(bool flip) { _flipX = flip; }
    bool flipY() const { return _flipY; }
    void setFlipY(bool flip) { _flipY = flip; }

    // Drawn behind the shape, widthWorld beyond its edge; a width of 0 turns it off.
    void setOutline(Color color, float widthWorld);
    Color outlineColor() const { return _outlineColor; }
    float outlineWidth() const { return _outlineWidth; }

protected:
    void draw(RenderDevice& device, const CameraView& view) override;

private:
    const Sprite* resolvedSprite();
    void drawShape(RenderDevice& device, Vector2 center, Vector2 pixelSize, float radius, float angle, Color color) const;

    Shape _shape = Shape::Rectangle;
    Vector2 _size{1.0f, 1.0f};
    float _cornerRadius = 0.1f;
    Color _color = Color::white();
    const Sprite* _sprite = nullptr;
    std::string _spritePath;
    unsigned _spriteGeneration = 0;  // the RenderSystem the path was resolved against
    bool _flipX = false;
    bool _flipY = false;
    Color _outlineColor = Color::black();
    float _outlineWidth = 0.0f;
};
