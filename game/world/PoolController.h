#pragma once

#include "engine/core/Component.h"
#include "engine/core/Singleton.h"
#include "engine/core/Template.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "game/world/UITextMiscAnimateAndPool.h"

#include <string>
#include <utility>
#include <vector>

class RectTransform;
class SceneObject;
class Transform;

// Keeps one pool per kind of frequently made object. A pooled object is free exactly while it is an
// inactive child of its pool's container; taking one means re-parenting and activating it, returning
// one puts it back under the container, inactive. Objects are never destroyed; pools only grow.
class PoolController : public Component, public Singleton<PoolController> {
public:
    enum class PoolType { Text, Coin, Platform, ParticleBurst, GameCoin, Enemy };

    struct PoolData {
        Template ObjectTemplate;
        int Amount = 1;
        bool CanGrow = true;
        Transform* ContainerTransform = nullptr;
        std::vector<SceneObject*> PooledObjectList;
    };
    using PoolTable = std::vector<std::pair<PoolType, PoolData>>;

    // The table's entries and their order are scene data, and so is the canvas rectangle that
    // DisplayText places its texts in.
    explicit PoolController(PoolTable poolDictionary, RectTransform* uiCanvasRect = nullptr)
        : _uiCanvasRect(uiCanvasRect), _poolDictionary(std::move(poolDictionary))
    {
    }

    static const char* typeName(PoolType poolType);

    SceneObject* GetPooledObject(PoolType poolType);
    void ReturnPooledObject(PoolType poolType, SceneObject& tempObject);
    void ReturnAllPooledObjects(PoolType poolType);
    void ReturnAllPooledObjects();
    // A floating text at the screen point of a world position, under parentTransform; it goes back to
    // the Text pool when its animation ends.
    void DisplayText(const std::string& textContent, int textSize, Color textColor, Transform& parentTransform,
                     Vector2 targetPosition, UITextMiscAnimateAndPool::AnimationType animationType);

    // Every object the pool ever made, and the free ones among them; nullptr for an unknown type.
    const PoolData* poolData(PoolType poolType) const;
    int freeCount(PoolType poolType) const;

    void onCreate() override;

private:
    PoolData* find(PoolType poolType);
    SceneObject& makeObject(PoolType poolType, PoolData& data);
    void publishState();

    RectTransform* _uiCanvasRect;
    PoolTable _poolDictionary;
};
