#pragma once

#include <string>
#include <string_view>
#include <vector>

// Music written as text, so the tunes read like a lead sheet:
//   melody "E5:0.5 G5:0.5 C6:1 -:2 | ..."  (note:beats, "-" rests, "|" closes a bar of four beats)
//   chords "C G Am F"                     (one per bar; "m" minor, "dim" diminished)
// A bar that does not add up to four beats is a mistake in the score and stops the generator.
class Score {
public:
    struct Note {
        double beat;    // from the start of the passage
        double length;  // beats
        int midi;
    };

    static constexpr double BeatsPerBar = 4.0;

    static std::vector<Note> melody(std::string_view text);
    // A MIDI number from a name like "C#4" or "Bb3".
    static int note(std::string_view name);
    // The chord symbols of a passage, one per bar.
    static std::vector<std::string> chords(std::string_view text);
    // The triad's notes, root in the given octave and the others above it.
    static std::vector<int> triad(std::string_view symbol, int octave);
    // The root alone, in the given octave.
    static int root(std::string_view symbol, int octave);

private:
    static std::vector<std::string> words(std::string_view text);
};
