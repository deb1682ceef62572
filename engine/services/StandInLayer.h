#pragma once

class SceneObject;

// One stand-in's canvas and its cover of the game. The canvas is made in the running scene the
// first time it is needed and kept across scene loads; a scene torn down takes it along, and the
// next need makes it again. While its owner covers the whole game, the cover counts in
// StandInCanvas::coveringGame; it ends when the owner says so, when the canvas goes, and with the layer.
class StandInLayer {
public:
    StandInLayer(const char* name, int order) : _name(name), _order(order) {}
    ~StandInLayer();
    StandInLayer(const StandInLayer&) = delete;
    StandInLayer& operator=(const StandInLayer&) = delete;

    // Makes the canvas when there is none; true when it was made now, for its owner to build on.
    bool make();
    // Null until made, and again once a scene took it along.
    SceneObject* canvas() const { return _canvas; }

    void setCovering(bool covering);
    bool covering() const { return _covering; }

    // Whether the object is the canvas, which a scene torn down took along: the layer forgets it and
    // ends its cover.
    bool forget(SceneObject& object);

private:
    const char* _name;
    int _order;
    SceneObject* _canvas = nullptr;
    bool _covering = false;
};
