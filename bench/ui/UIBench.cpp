// A portrait canvas of 40 widgets, 20 of them labels, on the software renderer at 1080 x 1920:
// per frame, the event pass and the engine's frame (which lays out the canvas), a forced layout
// pass, and drawing through the render system; with nothing changing, then with one label changing
// per frame and with a screen sliding in. Prints microseconds per frame and heap allocations per
// frame once warm (the target with nothing changing is 0).
#include "AllocationCounter.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIBuilder.h"
#include "engine/ui/VerticalLayoutGroup.h"

#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

namespace {

constexpr int Width = 1080;
constexpr int Height = 1920;
// The first 30 frames of each report do the full work but are left out of its sums; the means are
// taken over the 300 frames that follow.
constexpr int WarmUpFrames = 30;
constexpr int MeasuredFrames = 300;

struct Screen {
    // Neither pointer owns anything: both point into the scene that buildScreen fills, and serve
    // only until the scene's objects are destroyed.
    RectTransform* root = nullptr;
    Text* changing = nullptr;
    int widgets = 0;
    int labels = 0;
};

// Three columns, each 320 wide with a gap of 20: index 4 falls in column 1 at x = 380, and the
// third column ends at 1040. Only the column comes from index; the caller adds the row to y. y
// counts down from the top, hence the minus sign.
void grid(RectTransform& r, int index, float y)
{
    UIBuilder::place(r, {0.0f, 1.0f}, {320.0f, 100.0f}, {40.0f + static_cast<float>(index % 3) * 340.0f, -y});
}

// Fills the page from top to bottom, with y as the top of the next block; each block moves it on
// by its rows times their height. The counts are kept by hand in the loop headers, so a widget
// added here must be counted here too: 9 + 6 + 3 + 9 + 2 + 1 + 7 + 1 + 2 = 40 widgets, and 9 + 2 +
// 7 + 2 = 20 labels.
Screen buildScreen(Scene& scene, const Sprite* coin)
{
    Screen s;
    SceneObject& canvas = UIBuilder::createCanvas(scene, "Bench Canvas");
    RectTransform& page = UIBuilder::createRect("Page", *canvas.getComponent<RectTransform>());
    UIBuilder::stretch(page);
    s.root = &page;
    float y = 40.0f;
    for (int i = 0; i < 9; ++i, ++s.widgets, ++s.labels) {  // 9 buttons, each with its label
        Button& b = UIBuilder::createButton("Button", page, "BUTTON " + std::to_string(i));
        grid(b.rectTransform(), i, y + static_cast<float>(i / 3) * 120.0f);
    }
    y += 3 * 120.0f;
    for (int i = 0; i < 6; ++i, ++s.widgets)
        grid(UIBuilder::createToggle("Toggle", page, i % 2 == 0).rectTransform(), i, y + static_cast<float>(i / 3) * 120.0f);
    y += 2 * 120.0f;
    for (int i = 0; i < 3; ++i, ++s.widgets)
        grid(UIBuilder::createSlider("Slider", page, 0.25f * static_cast<float>(i + 1)).rectTransform(), i, y);
    y += 120.0f;
    for (int i = 0; i < 9; ++i, ++s.widgets) {
        Image& image = UIBuilder::createImage("Image", page, Color(0.3f, 0.6f, 0.9f), 28.0f);
        // Images 1 and 5 are filled radially, 3 and 7 horizontally, and the even ones stay plain;
        // the coin goes to number 4, so it is drawn unfilled.
        if (i % 2 == 1) {
            image.setType(Image::Type::Filled);
            image.setFillMethod(i % 4 == 1 ? Image::FillMethod::Radial360 : Image::FillMethod::Horizontal);
            image.setFillAmount(0.6f);
        }
        if (i == 4)
            image.setSprite(coin);
        grid(image.rectTransform(), i, y + static_cast<float>(i / 3) * 120.0f);
    }
    y += 3 * 120.0f;
    for (int i = 0; i < 2; ++i, ++s.widgets, ++s.labels)  // the caption (the arrow is a glyph, counted with it)
        grid(UIBuilder::createDropdown("Dropdown", page, {"One", "Two", "Three"}).rectTransform(), i, y);
    // The two dropdowns take columns 0 and 1, so the field takes column 2 of the same row.
    grid(UIBuilder::createInputField("Field", page, "Type here").rectTransform(), 2, y);
    ++s.widgets;
    y += 120.0f;
    // Seven labels need three rows (i / 3 reaches 2), which the step of 3 * 60 below matches.
    // Their text mixes bold, colour, size and an inline sprite.
    for (int i = 0; i < 7; ++i, ++s.widgets, ++s.labels) {
        Text& t = UIBuilder::createText("Label", page, "<b>Score</b> <#FFD23FFF>12,345</color> <sprite index=0> <size=28>SEC</size>",
                                        32.0f);
        t.setSprites({coin});
        grid(t.rectTransform(), i, y + static_cast<float>(i / 3) * 60.0f);
        if (i == 0)
            s.changing = &t;
    }
    y += 3 * 60.0f;
    ScrollRect& scroll = UIBuilder::createScrollView("Scroll", page, false, true);
    UIBuilder::place(scroll.rectTransform(), {0.0f, 1.0f}, {1000.0f, 300.0f}, {40.0f, -y});
    scroll.content()->sceneObject().addComponent<VerticalLayoutGroup>().setSpacing(10.0f);
    scroll.content()->sceneObject().addComponent<ContentSizeFitter>().setVerticalFit(
        ContentSizeFitter::FitMode::PreferredSize);
    ++s.widgets;
    for (int i = 0; i < 2; ++i, ++s.widgets, ++s.labels) {  // list rows inside the scroll view
        Button& row = UIBuilder::createButton("Row", *scroll.content(), "Mission " + std::to_string(i));
        row.rectTransform().setSizeDelta({0.0f, 100.0f});
    }
    return s;
}

// Holds the scene and the modules that run it, and measures them. All reports use the same scene
// and clock, so what one report changes is still there in the next.
class Bench {
public:
    Bench()
    {
        _target = OffscreenTarget::create(Width, Height);
        _render = std::make_unique<RenderSystem>(_target->renderer());
        _engine.addModule(_events);
        _engine.addModule(*_render);
        _screen = buildScreen(_engine.scene(), _render->sprites().sprite("ui/coin.png"));
        _canvas = _screen.root->canvas();
    }
    // The scene's objects go first, while both modules are still registered. The modules are then
    // removed by hand because _events, declared after _engine, is destroyed before it.
    ~Bench()
    {
        _engine.scene().destroyAll();
        _engine.removeModule(*_render);
        _engine.removeModule(_events);
    }

    // Runs change and one whole frame again and again, and prints the mean of each of the three
    // timed parts. change gets the frame number from 0, warm-up included, so it sees 0 to 329. Its
    // own time and allocations count too: the first timer and the allocation count both start
    // before it.
    void report(const char* name, const std::function<void(int)>& change)
    {
        double logic = 0.0, layout = 0.0, draw = 0.0;
        std::size_t allocations = 0;
        for (int f = 0; f < WarmUpFrames + MeasuredFrames; ++f) {
            const bool measured = f >= WarmUpFrames;
            const std::size_t before = AllocationCounter::allocations();
            const auto t0 = Clock::now();
            change(f);
            Input::beginFrame();
            _events.processInput();
            // The clock moves a sixtieth of a second per frame however long the frame really took,
            // so a slow machine steps the scene just like a fast one.
            _realtime += 1.0 / 60.0;
            _engine.runFrame(1.0f / 60.0f, _realtime);
            const auto t1 = Clock::now();
            // runFrame is already over here, so this times a further layout pass by itself, apart
            // from the events and frame figure.
            _canvas->refresh();
            const auto t2 = Clock::now();
            _render->text().beginFrame();
            _render->render();
            const auto t3 = Clock::now();
            // Warm-up frames leave only after all their work is done, so that the measured frames
            // find everything already used.
            if (!measured)
                continue;
            allocations += AllocationCounter::allocations() - before;
            logic += micros(t1 - t0);
            layout += micros(t2 - t1);
            draw += micros(t3 - t2);
        }
        const double n = MeasuredFrames;
        std::printf("%-28s events+frame %8.1f us   layout %7.1f us   draw %8.1f us   allocations/frame %6.2f\n", name,
                    logic / n, layout / n, draw / n, static_cast<double>(allocations) / n);
    }

    Screen& screen() { return _screen; }

private:
    using Clock = std::chrono::steady_clock;
    // Converting to a double count of microseconds keeps the fraction that a cast to whole
    // microseconds would drop.
    static double micros(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

    std::unique_ptr<OffscreenTarget> _target;
    // Draws with the renderer of _target, so it is declared after it and destroyed before it.
    std::unique_ptr<RenderSystem> _render;
    Engine _engine;
    EventSystem _events;
    Screen _screen;
    Canvas* _canvas = nullptr;
    double _realtime = 0.0;
};

}  // namespace

int main()
{
    Time::reset();
    Bench bench;
    Screen& s = bench.screen();
    std::printf("UI canvas: %d widgets, %d labels, %dx%d software renderer, %d frames after %d warm-up\n", s.widgets,
                s.labels, Width, Height, MeasuredFrames, WarmUpFrames);
    // The order matters, as the scene carries over: the idle case must come first, and the sliding
    // screen shows its first label as the second report left it, at 10329.
    bench.report("nothing changes", [](int) {});
    // The new text is written into a buffer of the bench's own, so the count is the label's alone.
    bench.report("one label changes a frame", [&s](int f) {
        // 10000 + f stays at five digits, up to 10329, so the text differs each frame but is
        // always 18 characters long and fits the buffer.
        char text[32];
        std::snprintf(text, sizeof text, "<b>Score</b> %d", 10000 + f);
        s.changing->setText(text);
    });
    // The page moves 10 units a frame, from 0 to 590, then jumps back to 0 at each 60th frame.
    // Measuring starts at frame 30, with the page at 300.
    bench.report("the screen slides", [&s](int f) {
        s.root->setAnchoredPosition({0.0f, static_cast<float>((f % 60) * 10)});
    });
    return 0;
}
