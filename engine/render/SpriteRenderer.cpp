/*
 * Draws one object as a textured quad or, without a usable picture, as a filled shape over an
 * optional larger outline shape. The picture comes from a pointer handed in or from a path looked
 * up while drawing; a non-empty path takes precedence, so each setter clears what the other one
 * left.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/Transform.h"
#include "engine/render/CameraView.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"

#include <cmath>

void SpriteRenderer::setSprite(const Sprite* sprite)
{
    _sprite = sprite;
    _spritePath.clear();
}

void SpriteRenderer::setSpritePath(std::string path)
{
    _spritePath = std::move(path);
    // Dropping the pointer keeps sprite() from returning the previous picture until a draw
    // resolves the new path.
    _sprite = nullptr;
    _spriteGeneration = 0;
}

void SpriteRenderer::setOutline(Color color, float widthWorld)
{
    _outlineColor = color;
    _outlineWidth = widthWorld > 0.0f ? widthWorld : 0.0f;
}

const Sprite* SpriteRenderer::resolvedSprite()
{
    if (_spritePath.empty())
        return _sprite;
    RenderSystem* system = RenderSystem::current();
    if (!system)
        return nullptr;
    // A changed generation means the pointer may come from an earlier cache, so the path is looked
    // up again. A null result is kept as well and is not asked for twice within a generation.
    if (_spriteGeneration != system->generation()) {
        _sprite = system->sprites().sprite(_spritePath);
        _spriteGeneration = system->generation();
    }
    return _sprite;
}

void SpriteRenderer::draw(RenderDevice& device, const CameraView& view)
{
    const Transform& t = transform();
    const Vector3 scale = t.lossyScale();
    const float ppu = view.pixelsPerUnit();
    // Size 2 by 1 at scale (-3, 1) and 100 pixels per unit gives 600 by 100; the lost sign returns
    // as a flip below.
    const Vector2 pixelSize{_size.x * std::fabs(scale.x) * ppu, _size.y * std::fabs(scale.y) * ppu};
    if (pixelSize.x <= 0.0f || pixelSize.y <= 0.0f)
        return;
    const Vector2 center = view.toDevice(Vector2(t.position()));
    const float angle = -t.rotation();  // world turns counter-clockwise, the device clockwise

    const Sprite* sprite = resolvedSprite();
    if (sprite && sprite->texture) {
        // A mirroring scale and a set flag cancel out: true != true gives no flip.
        const bool flipX = _flipX != (scale.x < 0.0f);
        const bool flipY = _flipY != (scale.y < 0.0f);
        const auto flip = static_cast<RenderDevice::Flip>((flipX ? 1 : 0) | (flipY ? 2 : 0));
        const Rect dst(center.x - pixelSize.x * 0.5f, center.y - pixelSize.y * 0.5f, pixelSize.x, pixelSize.y);
        device.drawTexture(*sprite->texture, &sprite->source, dst, _color, angle, flip);
        return;
    }
    const float radius = _cornerRadius * ppu;
    // The grown copy goes first so the shape covers its middle. A width of 0.05 at 100 pixels per
    // unit adds 10 pixels to each dimension and 5 to the radius.
    if (_outlineWidth > 0.0f && _outlineColor.a > 0.0f) {
        const float grow = _outlineWidth * ppu;
        drawShape(device, center, pixelSize + Vector2(2.0f * grow, 2.0f * grow), radius + grow, angle,
                  _outlineColor.withAlpha(_outlineColor.a * _color.a));
    }
    drawShape(device, center, pixelSize, radius, angle, _color);
}

void SpriteRenderer::drawShape(RenderDevice& device, Vector2 center, Vector2 pixelSize, float radius, float angle,
                               Color color) const
{
    const Rect rect(center.x - pixelSize.x * 0.5f, center.y - pixelSize.y * 0.5f, pixelSize.x, pixelSize.y);
    switch (_shape) {
    case Shape::Rectangle:
        device.fillRect(rect, color, angle);
        break;
    case Shape::RoundedRectangle:
        device.fillRoundedRect(rect, radius, color, angle);
        break;
    case Shape::Circle:
        device.fillEllipse(center, pixelSize * 0.5f, color, angle);
        break;
    }
}
