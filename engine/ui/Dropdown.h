#pragma once

#include "engine/ui/PointerClickHandler.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

#include <string>
#include <vector>

class Button;
class Canvas;
class RectTransform;
class SceneObject;
class Text;

// A choice among text options. A click opens the list over everything else (its own canvas above
// all others, with a catcher behind it that closes it); picking an option makes it the value, shows
// it in the caption and runs onValueChanged once. Picking the option already chosen still refreshes
// a caption that shows something else (a prompt such as "Month") and reports it, so the screen can
// react to the first pick.
class Dropdown final : public Selectable, public PointerClickHandler {
public:
    static constexpr int ListSortOrderOffset = 30000;

    const std::vector<std::string>& options() const { return _options; }
    void setOptions(std::vector<std::string> options);
    int value() const { return _value; }
    // Clamped to the options; runs onValueChanged when it changes.
    void setValue(int value);
    void setValueWithoutNotify(int value);
    Text* captionText() const { return _caption; }
    void setCaptionText(Text* caption) { _caption = caption; }
    UIEvent<int>& onValueChanged() { return _onValueChanged; }

    bool isExpanded() const { return _list != nullptr; }
    void show();
    void hide();
    // The option buttons of the open list, in order (empty while closed). Each is named "Item "
    // and its index, or, with a prefix, the prefix and its option's text ("AgeMonth" gives
    // "AgeMonthJanuary"), so scripts can pick one by name.
    const std::vector<SceneObject*>& items() const { return _items; }
    void setItemNamePrefix(std::string prefix) { _itemNamePrefix = std::move(prefix); }

    void onPointerClick(const PointerEvent& event) override;
    void onDeactivate() override;
    void onDestroy() override;

private:
    // The parts of the open list: its canvas, the panel's place by the control, one option's button.
    Canvas& createListCanvas(const Canvas& source);
    void placePanel(RectTransform& panel, Canvas& canvas);
    Button& createItem(RectTransform& content, int index);
    void pick(int index);
    void refreshCaption();
    int clamped(int value) const;

    std::vector<std::string> _options;
    int _value = 0;
    Text* _caption = nullptr;
    UIEvent<int> _onValueChanged;
    SceneObject* _list = nullptr;
    std::vector<SceneObject*> _items;
    std::string _itemNamePrefix;
};
