#pragma once

#include <cstddef>
#include <vector>

// Two channels of float samples that voices are mixed into; grows when written past its end.
class StereoBuffer {
public:
    explicit StereoBuffer(std::size_t frames = 0) : _left(frames), _right(frames) {}

    std::size_t frames() const { return _left.size(); }
    void resize(std::size_t frames);
    // Adds a sample at frame index, placed by pan (-1 left .. 1 right, equal power).
    void add(std::size_t index, double sample, double pan = 0.0);
    void addStereo(std::size_t index, double left, double right);
    // Mixes another buffer in at a gain, from frame offset on.
    void mix(const StereoBuffer& other, double gain, std::size_t offset = 0);

    double peak() const;
    void scale(double gain);

    std::vector<float>& left() { return _left; }
    std::vector<float>& right() { return _right; }
    const std::vector<float>& left() const { return _left; }
    const std::vector<float>& right() const { return _right; }

private:
    void reach(std::size_t index);

    std::vector<float> _left;
    std::vector<float> _right;
};
