#pragma once

// Told when the event system selects or deselects this object (a press on it, a press elsewhere).
class SelectHandler {
public:
    virtual ~SelectHandler() = default;
    virtual void onSelect() = 0;
    virtual void onDeselect() = 0;
};
