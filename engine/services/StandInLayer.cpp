/*
 * Tracks one canvas by raw pointer, so the owner must pass destroyed objects to forget() before
 * using the canvas again.
 */
#include "engine/services/StandInLayer.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/services/StandInCanvas.h"

StandInLayer::~StandInLayer()
{
    setCovering(false);
    if (_canvas && Engine::instance())
        _canvas->destroy();
}

bool StandInLayer::make()
{
    if (_canvas)
        return false;
    _canvas = &StandInCanvas::create(_name, _order);
    return true;
}

void StandInLayer::setCovering(bool covering)
{
    // The shared count moves on changes alone, so repeated calls from one layer count once.
    if (covering == _covering)
        return;
    _covering = covering;
    if (covering)
        StandInCanvas::beginCover();
    else
        StandInCanvas::endCover();
}

bool StandInLayer::forget(SceneObject& object)
{
    if (&object != _canvas)
        return false;
    setCovering(false);
    _canvas = nullptr;
    return true;
}
