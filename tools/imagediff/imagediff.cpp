// Compares two pictures of the same size pixel by pixel, for checking that a change to drawing
// keeps screenshots the same to the eye:
//   imagediff before.png after.png [diff.png]
// Prints how many pixels differ, the largest and the mean channel difference of those, and how
// many differ by more than 16 levels; the optional third file shows the differing pixels in red.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {
SDL_Surface* load(const char* path)
{
    SDL_Surface* loaded = IMG_Load(path);
    SDL_Surface* argb = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    SDL_FreeSurface(loaded);
    if (!argb)
        std::fprintf(stderr, "imagediff: %s: %s\n", path, SDL_GetError());
    return argb;
}

std::uint32_t at(const SDL_Surface* s, int x, int y)
{
    return static_cast<const std::uint32_t*>(s->pixels)[y * (s->pitch / 4) + x];
}

int channelDifference(std::uint32_t a, std::uint32_t b)
{
    int largest = 0;
    for (int shift = 0; shift < 24; shift += 8)
        largest = std::max(largest, std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)));
    return largest;
}
}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: imagediff before.png after.png [diff.png]\n");
        return 2;
    }
    SDL_Surface* a = load(argv[1]);
    SDL_Surface* b = load(argv[2]);
    if (!a || !b || a->w != b->w || a->h != b->h) {
        std::fprintf(stderr, "imagediff: the pictures cannot be compared\n");
        return 2;
    }
    SDL_Surface* marks = argc > 3 ? SDL_ConvertSurfaceFormat(b, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    long differing = 0;
    long strong = 0;
    long sum = 0;
    int largest = 0;
    for (int y = 0; y < a->h; ++y)
        for (int x = 0; x < a->w; ++x) {
            const int d = channelDifference(at(a, x, y), at(b, x, y));
            if (d == 0)
                continue;
            ++differing;
            sum += d;
            largest = std::max(largest, d);
            strong += d > 16 ? 1 : 0;
            if (marks)
                static_cast<std::uint32_t*>(marks->pixels)[y * (marks->pitch / 4) + x] = 0xFFFF0000u;
        }
    const long total = static_cast<long>(a->w) * a->h;
    std::printf("%ld of %ld pixels differ (%.2f%%), largest %d, mean %.1f levels; %ld by more than 16\n", differing, total,
                100.0 * static_cast<double>(differing) / static_cast<double>(total), largest,
                differing ? static_cast<double>(sum) / static_cast<double>(differing) : 0.0, strong);
    if (marks)
        IMG_SavePNG(marks, argv[3]);
    SDL_FreeSurface(marks);
    SDL_FreeSurface(a);
    SDL_FreeSurface(b);
    return 0;
}
