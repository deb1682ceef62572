#include "engine/ui/Graphic.h"

#include "engine/ui/UIDrawContext.h"

void Graphic::drawUI(const UIDrawContext& context)
{
    // Invisible or collapsed (a screen scaled to zero): nothing to draw.
    if (drawColor().a <= 0.0f || context.world.isCollapsed())
        return;
    drawGraphic(context);
}
