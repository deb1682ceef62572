/*
 * Parses tunes and chord symbols from text into beats and MIDI numbers. words splits on white
 * space, melody walks the pieces while adding up beats, and note, root and triad share headPitch
 * for the letter and accidental. Unknown letters and chord qualities, missing lengths and uneven
 * bars throw instead of being skipped.
 */
#include "tools/audio/Score.h"

#include <cmath>
#include <stdexcept>

namespace {

int pitchClass(char letter)
{
    switch (letter) {
    case 'C': return 0;
    case 'D': return 2;
    case 'E': return 4;
    case 'F': return 5;
    case 'G': return 7;
    case 'A': return 9;
    case 'B': return 11;
    default: throw std::runtime_error(std::string("not a note letter: ") + letter);
    }
}

// The pitch class of a name's head ("C", "F#", "Bb") and how many characters it took.
int headPitch(std::string_view name, std::size_t& used)
{
    if (name.empty())
        throw std::runtime_error("empty note name");
    int pitch = pitchClass(name[0]);
    used = 1;
    if (name.size() > 1 && (name[1] == '#' || name[1] == 'b')) {
        // Can leave the range 0 to 11: Cb is -1 and B# is 12. The octave sum in note and root
        // still lands right, so Cb4 is 59, the same as B3.
        pitch += name[1] == '#' ? 1 : -1;
        used = 2;
    }
    return pitch;
}

}  // namespace

std::vector<std::string> Score::words(std::string_view text)
{
    std::vector<std::string> out;
    std::string word;
    for (char c : text) {
        if (c == ' ' || c == '\n' || c == '\t') {
            if (!word.empty())
                out.push_back(std::move(word));
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.empty())
        out.push_back(std::move(word));
    return out;
}

int Score::note(std::string_view name)
{
    std::size_t used = 0;
    const int pitch = headPitch(name, used);
    // Takes a sign too: C4 gives 60 and C-1 gives 0. A name with no octave makes stoi throw.
    const int octave = std::stoi(std::string(name.substr(used)));
    return 12 * (octave + 1) + pitch;
}

std::vector<Score::Note> Score::melody(std::string_view text)
{
    std::vector<Note> notes;
    double beat = 0.0;
    double barStart = 0.0;
    for (const std::string& word : words(text)) {
        if (word == "|") {
            // The tolerance lets lengths such as 0.1, which binary cannot hold exactly, still add
            // up to a bar.
            if (std::fabs(beat - barStart - BeatsPerBar) > 1e-9)
                throw std::runtime_error("a bar of " + std::to_string(beat - barStart) + " beats before beat " + std::to_string(beat));
            barStart = beat;
            continue;
        }
        const std::size_t colon = word.find(':');
        if (colon == std::string::npos)
            throw std::runtime_error("a note without its length: " + word);
        const double length = std::stod(word.substr(colon + 1));
        const std::string name = word.substr(0, colon);
        // A rest adds no note but still moves the beat: E5:0.5 -:1.5 C5:2 puts 76 at beat 0 and 72
        // at beat 2.
        if (name != "-")
            notes.push_back(Note{beat, length, note(name)});
        beat += length;
    }
    return notes;
}

std::vector<std::string> Score::chords(std::string_view text)
{
    return words(text);
}

int Score::root(std::string_view symbol, int octave)
{
    std::size_t used = 0;
    const int pitch = headPitch(symbol, used);
    return 12 * (octave + 1) + pitch;
}

std::vector<int> Score::triad(std::string_view symbol, int octave)
{
    std::size_t used = 0;
    headPitch(symbol, used);
    const std::string_view quality = symbol.substr(used);
    // Am in octave 3 gives 57, 60, 64.
    const int r = root(symbol, octave);
    if (quality == "dim")
        return {r, r + 3, r + 6};
    if (quality == "m")
        return {r, r + 3, r + 7};
    if (quality.empty())
        return {r, r + 4, r + 7};
    throw std::runtime_error("an unknown chord: " + std::string(symbol));
}
