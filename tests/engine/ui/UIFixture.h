#pragma once

#include "../core/EngineFixture.h"

#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

#include <string>

// A scene with one canvas over a fixed 1080x1920 screen at scale 1 (the reference resolution),
// an event system fed through Input, and helpers to make rects and tap them.
class UITest : public EngineTest {
protected:
    UITest()
    {
        Input::reset();
        engine.addModule(events);
        SceneObject& root = engine.scene().createObject("Canvas");
        root.addComponent<RectTransform>();
        root.addComponent<CanvasScaler>();
        canvas = &root.addComponent<Canvas>();
        canvas->setScreenSize({1080.0f, 1920.0f});
        canvas->refresh();
    }
    ~UITest() override
    {
        engine.removeModule(events);
        Input::reset();
    }

    RectTransform& canvasRect() { return canvas->rectTransform(); }

    // A rect of the given size centred on its parent's centre, offset by `position`.
    RectTransform& makeRect(const std::string& name, Vector2 size, Vector2 position = {}, RectTransform* parent = nullptr)
    {
        SceneObject& o = engine.scene().createObject(name, &(parent ? *parent : canvasRect()).transform());
        RectTransform& r = o.addComponent<RectTransform>();
        r.setSizeDelta(size);
        r.setAnchoredPosition(position);
        return r;
    }

    // One frame of input: the pointer pressed, moved or released at a screen point.
    void pointerDown(Vector2 p) { feed([&] { Input::pressPointer(p); }); }
    void pointerMove(Vector2 p) { feed([&] { Input::movePointer(p); }); }
    void pointerUp(Vector2 p) { feed([&] { Input::releasePointer(p); }); }
    void tap(Vector2 p)
    {
        feed([&] {
            Input::pressPointer(p);
            Input::releasePointer(p);
        });
    }
    void tap(const RectTransform& r) { tap(r.screenRect().center()); }
    void type(const std::string& text) { feed([&] { Input::addText(text); }); }
    void key(Input::KeyCode k)
    {
        feed([&] { Input::pressKey(k); });
        feed([&] { Input::releaseKey(k); });
    }
    // Frames with no input at all (a bare frames() would repeat the last frame's input edges).
    void idle(int count)
    {
        for (int i = 0; i < count; ++i)
            feed([] {});
    }
    template <class F> void feed(F&& f)
    {
        Input::beginFrame();
        f();
        events.processInput();
        frames(1);
    }

    EventSystem events;
    Canvas* canvas = nullptr;
};
