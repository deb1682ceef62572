#pragma once

class SceneObject;

// A subsystem that the frame loop drives at fixed points (physics, tweens, rendering bookkeeping).
// Modules register with the engine and are called in registration order.
class EngineModule {
public:
    virtual ~EngineModule() = default;
    // One fixed step, after the components' physicsStep hooks.
    virtual void fixedStep(float /*step*/) {}
    // After routines resumed, before lateTick (tweens advance here).
    virtual void afterRoutines() {}
    // After deferred destruction: the frame's logic is over.
    virtual void endFrame() {}
    // An object is about to be freed (deferred destruction or a scene load); drop any pointer to it.
    virtual void onObjectDestroyed(SceneObject& /*object*/) {}
    // A scene has just been built (its objects made, their onCreates run): load now what its first
    // frames would otherwise load as they go.
    virtual void sceneBuilt() {}
};
