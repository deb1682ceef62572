#pragma once

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

// Gives a component class its static Instance slot:
//   class WorldController : public Component, public Singleton<WorldController> { ... };
//   void WorldController::onCreate() { if (!claimInstance()) return; ... }
// A second instance destroys its own scene object; the slot is cleared when the instance goes.
template <class T> class Singleton {
public:
    static inline T* Instance = nullptr;

protected:
    Singleton() = default;
    ~Singleton()
    {
        if (Instance == static_cast<T*>(this))
            Instance = nullptr;
    }
    // False when another instance holds the slot; this one's object is then destroyed.
    bool claimInstance()
    {
        T* self = static_cast<T*>(this);
        if (Instance && Instance != self) {
            self->sceneObject().destroy();
            return false;
        }
        Instance = self;
        return true;
    }
};
