/*
 * Builds the pools at creation and then lends and takes back their objects, with the container's
 * child list serving as the free list. GetPooledObject only hands out a pointer; the object counts
 * as taken once the caller moves it to another parent. ReturnPooledObject puts it back at the end
 * of that list. PooledObjectList keeps the taken objects reachable too, which lets
 * ReturnAllPooledObjects collect them wherever they hang.
 */
#include "game/world/PoolController.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <fmt/format.h>

const char* PoolController::typeName(PoolType poolType)
{
    switch (poolType) {
    case PoolType::Text: return "Text";
    case PoolType::Coin: return "Coin";
    case PoolType::Platform: return "Platform";
    case PoolType::ParticleBurst: return "ParticleBurst";
    case PoolType::GameCoin: return "GameCoin";
    case PoolType::Enemy: return "Enemy";
    }
    return "Unknown";
}

void PoolController::onCreate()
{
    // An instance that fails to claim the singleton builds no containers, so its own pools stay
    // unusable.
    if (!claimInstance())
        return;
    sceneObject().dontDestroyOnLoad();
    for (auto& [type, data] : _poolDictionary) {
        SceneObject& container = sceneObject().scene().createObject(fmt::format("{} Container", typeName(type)), &transform());
        data.ContainerTransform = &container.transform();
        // The working size is known up front; growth beyond it is rare and reserved ahead.
        data.PooledObjectList.reserve(static_cast<size_t>(std::max(data.Amount, 0)) + 16);
        for (int n = 0; n < data.Amount; ++n)
            makeObject(type, data);
    }
    publishState();
}

// Returns a pointer into the table itself, so changes reach the pool. If a type is listed twice
// the first entry wins; null means there is none.
PoolController::PoolData* PoolController::find(PoolType poolType)
{
    for (auto& [type, data] : _poolDictionary)
        if (type == poolType)
            return &data;
    return nullptr;
}

const PoolController::PoolData* PoolController::poolData(PoolType poolType) const
{
    // The cast only lets the const version share the search; find changes nothing and the result
    // is const again.
    return const_cast<PoolController*>(this)->find(poolType);
}

int PoolController::freeCount(PoolType poolType) const
{
    const PoolData* data = poolData(poolType);
    return data && data->ContainerTransform ? data->ContainerTransform->childCount() : 0;
}

SceneObject& PoolController::makeObject(PoolType poolType, PoolData& data)
{
    SceneObject& object = data.ObjectTemplate.instantiate(data.ContainerTransform);
    // The number is the list's size before the object is added, so the first one is named with
    // (0).
    object.setName(fmt::format("Pool {} ({})", typeName(poolType), data.PooledObjectList.size()));
    object.setActive(false);
    data.PooledObjectList.push_back(&object);
    return object;
}

SceneObject* PoolController::GetPooledObject(PoolType poolType)
{
    PoolData* data = find(poolType);
    if (!data || !data->ContainerTransform) {
        Log::error(fmt::format("PoolController has no pool for {}.", typeName(poolType)));
        return nullptr;
    }
    // The first child is still inactive and still in the container. Callers have to give it
    // another parent before the next request, or that request returns the same object.
    if (data->ContainerTransform->childCount() > 0)
        return &data->ContainerTransform->child(0)->sceneObject();
    // A pool that may not grow gives null when it is empty, so callers need to check.
    if (!data->CanGrow)
        return nullptr;
    return &makeObject(poolType, *data);
}

void PoolController::ReturnPooledObject(PoolType poolType, SceneObject& tempObject)
{
    PoolData* data = find(poolType);
    if (!data || !data->ContainerTransform) {
        Log::error(fmt::format("PoolController has no pool for {}.", typeName(poolType)));
        return;
    }
    // Already free: setParent to the same parent is a no-op, so move it to the end by hand.
    tempObject.transform().setParent(data->ContainerTransform);
    // Requests take from the front, so putting returned objects at the end makes the longest
    // unused one go out next.
    tempObject.transform().setAsLastSibling();
    tempObject.setActive(false);
}

void PoolController::ReturnAllPooledObjects(PoolType poolType)
{
    PoolData* data = find(poolType);
    if (!data)
        return;
    // Walks the list of made objects and not the container's children, because returning an object
    // changes the children during the loop. Inactive objects are skipped.
    for (SceneObject* object : data->PooledObjectList) {
        if (!object->activeInHierarchy())
            continue;
        // The animation is stopped before the text goes back, so that it doesn't run on for an
        // object that is already free.
        if (poolType == PoolType::Text)
            if (auto* animation = object->getComponent<UITextMiscAnimateAndPool>())
                animation->StopAnimation();
        ReturnPooledObject(poolType, *object);
    }
}

void PoolController::ReturnAllPooledObjects()
{
    for (auto& entry : _poolDictionary)
        ReturnAllPooledObjects(entry.first);
}

void PoolController::DisplayText(const std::string& textContent, int textSize, Color textColor, Transform& parentTransform,
                                 Vector2 targetPosition, UITextMiscAnimateAndPool::AnimationType animationType)
{
    SceneObject* object = GetPooledObject(PoolType::Text);
    if (!object)
        return;
    // A reused text still carries the scale its last use left behind.
    object->transform().setLocalScale(Vector3::one());
    if (auto* text = object->getComponent<Text>()) {
        text->setText(textContent);
        text->setFontSize(static_cast<float>(textSize));
        text->setAlpha(1.0f);
        text->setColor(textColor);
    }
    object->setActive(true);
    // Done before the position is set, because an anchored position is relative to the parent. It
    // also takes the text out of the free list.
    object->transform().setParent(&parentTransform);
    Camera* camera = Camera::main();
    auto* rect = object->getComponent<RectTransform>();
    if (camera && rect && _uiCanvasRect) {
        const Vector3 viewport = camera->worldToViewportPoint(targetPosition);
        const Vector2 size = _uiCanvasRect->size();
        // Viewport coordinates run from 0 to 1 from a corner, while the anchored position is
        // measured from the canvas centre: 0.75 across a width of 800 gives 600 - 400 = 200.
        rect->setAnchoredPosition({viewport.x * size.x - size.x * 0.5f, viewport.y * size.y - size.y * 0.5f});
    }
    if (auto* animation = object->getComponent<UITextMiscAnimateAndPool>())
        animation->StartAnimationAndPool(animationType);
}

void PoolController::publishState()
{
    Engine::instance()->state().publish("pools", this, [this] {
        nlohmann::ordered_json pools = nlohmann::ordered_json::object();
        // Made minus free is the number of objects in use.
        for (const auto& [type, data] : _poolDictionary)
            pools[typeName(type)] = {{"made", data.PooledObjectList.size()}, {"free", freeCount(type)}};
        return pools;
    });
}
