#pragma once

// The button click for the controls of this layer (the store link); the audio controller, a layer
// up, plays it, and the scene hands it over.
class ButtonClickSound {
public:
    virtual void PlayButtonClick() = 0;

protected:
    ~ButtonClickSound() = default;
};
