/*
 * Composes two looping songs in code and renders each to a stereo buffer. A track function creates
 * a Song with a tempo and a bar count, spreads its chord text to one symbol per bar, lets the
 * drum, bass, chord and lead parts write into the song's buses, then sets levels and sends and
 * mixes down. The parts share nothing but bar numbers: each has the section limits written into
 * it, so moving a section means changing all of them. Chords are looked up by bar, so there must
 * be at least one for each bar of the song.
 */
#include "tools/audio/MusicTracks.h"

#include "tools/audio/Score.h"
#include "tools/audio/Song.h"
#include "tools/audio/Voices.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// A triad folded into close position around a centre note, so chord changes move by small steps.
std::vector<int> voiced(const std::string& symbol, int centre)
{
    // The octave asked for hardly matters, because each note is folded into the twelve semitones
    // from centre - 6 up to, but not including, centre + 6. Around 62 that is 56 to 67, so a G
    // chord becomes B 59, D 62 and G 67.
    std::vector<int> notes = Score::triad(symbol, 4);
    for (int& n : notes) {
        while (n < centre - 6)
            n += 12;
        while (n >= centre + 6)
            n -= 12;
    }
    // Folding can move notes past one another. The arpeggios rely on the lowest being first, since
    // they repeat it an octave up as their top tone.
    std::sort(notes.begin(), notes.end());
    return notes;
}

// The chord's root folded into the bass register [low, low + 12).
int bassRoot(const std::string& symbol, int low)
{
    // With low at 33 the result lies in 33 to 44: A stays at 33, G at 43, and a 45 would drop to
    // 33.
    int n = Score::root(symbol, 1);
    while (n < low)
        n += 12;
    while (n >= low + 12)
        n -= 12;
    return n;
}

// One chord symbol per bar of the whole song, from its passages in order.
std::vector<std::string> chordsOf(std::initializer_list<const char*> passages)
{
    std::vector<std::string> bars;
    for (const char* passage : passages)
        for (std::string& chord : Score::chords(passage))
            bars.push_back(std::move(chord));
    return bars;
}

// Converts written beats to seconds for any voice. At 126 beats a minute a beat is about 0.476 s,
// so a note of 1.5 beats lasts 0.714 s. Beats are counted from the start of firstBar.
template <class Play> void playMelody(const Song& song, int firstBar, const char* text, Play play)
{
    for (const Score::Note& note : Score::melody(text))
        play(song.at(firstBar, note.beat), note.length * song.beatSeconds(), note.midi);
}

// --- Shaft Runner -----------------------------------------------------------------------------

constexpr const char* RunnerThemeA =
    "E5:0.5 G5:0.5 C6:0.75 B5:0.75 A5:0.5 G5:1 | D5:0.5 G5:0.5 B5:0.75 A5:0.75 G5:0.5 D5:1 | "
    "C5:0.5 E5:0.5 A5:0.75 G5:0.75 E5:0.5 C5:1 | F5:1.5 E5:0.5 D5:1 C5:1 | "
    "E5:0.5 G5:0.5 C6:0.75 D6:0.75 C6:0.5 G5:1 | B5:0.5 A5:0.5 G5:1 D5:0.5 E5:0.5 G5:1 | "
    "A5:0.75 G5:0.75 E5:0.5 C5:1 E5:1 | F5:0.5 E5:0.5 D5:0.5 C5:0.5 D5:2 |";
// The beats of each bar add up to four and the eight bars fill one section. A bar that came out
// longer or shorter would shift the tune against the chords.
constexpr const char* RunnerThemeB =
    "A5:1.5 B5:0.5 C6:1 E6:1 | D6:1.5 C6:0.5 A5:2 | G5:1.5 A5:0.5 C6:1 G5:1 | B5:1 A5:1 G5:1 D5:1 | "
    "A5:1.5 B5:0.5 C6:1 E6:1 | F6:1.5 E6:0.5 C6:2 | D6:1 C6:0.5 B5:0.5 D6:1 G6:1 | G5:2 D5:0.5 E5:0.5 F5:0.5 D5:0.5 |";
// Four bars; the last entry names no pitch and only fills the bar.
constexpr const char* RunnerOutro = "A5:2 C6:2 | B5:2 D6:2 | C6:2 E6:2 | D6:3 -:1 |";

void runnerDrums(Song& song)
{
    for (int bar = 0; bar < song.bars(); ++bar) {
        // Bars 0 to 3 are the intro, 4 to 27 the full part and 28 to 31 the outro.
        const bool intro = bar < 4;
        const bool outro = bar >= 28;
        const bool full = !intro && !outro;
        for (int beat = 0; beat < 4; ++beat) {
            // A kick on each beat, thinned to beats 0 and 2 in the outro.
            if (!outro || beat % 2 == 0)
                song.kick(song.at(bar, beat), bar < 2 ? 0.8 : 1.0);
            // Beats count from 0, so the full part claps on 1 and 3. The intro and outro clap only
            // on the last beat of bars 1, 3, 29 and 31.
            if ((full && beat % 2 == 1) || ((intro || outro) && bar % 2 == 1 && beat == 3)) {
                // The last argument comes from the position, so it differs for each beat and is
                // the same on every render. The snare adds 500 to stay clear of the clap's 0 to
                // 127.
                Voices::clap(song.drums.buffer, song.at(bar, beat), 0.75, static_cast<unsigned>(bar * 4 + beat));
                Voices::snare(song.drums.buffer, song.at(bar, beat), 0.45, static_cast<unsigned>(bar * 4 + beat + 500));
            }
            for (int step = 0; step < 4; ++step) {
                static constexpr double Accent[] = {0.22, 0.1, 0.15, 0.1};
                const double at = song.at(bar, beat + step * 0.25);
                // In the full part the half-beat takes the other form of the hat at 0.16, so the
                // third accent, 0.15, is used only in the intro and outro.
                if (step == 2 && full)
                    Voices::hat(song.drums.buffer, at, 0.16, true, static_cast<unsigned>(bar * 16 + beat * 4 + step));
                else
                    Voices::hat(song.drums.buffer, at, Accent[step], false, static_cast<unsigned>(bar * 16 + beat * 4 + step));
            }
        }
        // A snare run into each new section, and into the loop's start.
        if (bar == 3 || bar == 11 || bar == 19 || bar == 27 || bar == 31)
            for (int step = 0; step < 4; ++step)
                Voices::snare(song.drums.buffer, song.at(bar, 3.0 + step * 0.25), 0.3 + step * 0.12, static_cast<unsigned>(900 + bar * 4 + step));
        // Each crash falls on the bar after a snare run. The run in bar 31 has none, as the loop
        // returns to the intro, which opens without a crash.
        if (bar == 4 || bar == 12 || bar == 20 || bar == 28)
            Voices::crash(song.drums.buffer, song.at(bar, 0.0), 0.18, static_cast<unsigned>(bar));
    }
}

void runnerBass(Song& song, const std::vector<std::string>& chords)
{
    // The bass stays out for the first two bars.
    for (int bar = 2; bar < song.bars(); ++bar) {
        const int root = bassRoot(chords[static_cast<size_t>(bar)], 33);
        const bool chorus = bar >= 12 && bar < 20;
        // Verses pump octaves on the eighths; the chorus pushes a syncopated line.
        static constexpr double Pump[] = {0, 0.5, 1, 1.5, 2, 2.5, 3, 3.5};
        // Every third note goes up an octave, which puts the high ones on beats 1.5 and 3.5.
        static constexpr double Push[] = {0, 0.75, 1.5, 2, 2.75, 3.5};
        if (chorus) {
            for (size_t i = 0; i < std::size(Push); ++i)
                Voices::pluckBass(song.bass.buffer, song.at(bar, Push[i]), song.beatSeconds() * 0.55, root + (i % 3 == 2 ? 12 : 0), 0.9);
        } else {
            // The off-beat eighths are an octave higher and softer. A note lasts 0.42 of a beat
            // out of the half beat between notes, which leaves a small gap.
            for (size_t i = 0; i < std::size(Pump); ++i)
                Voices::pluckBass(song.bass.buffer, song.at(bar, Pump[i]), song.beatSeconds() * 0.42, root + (i % 2 == 1 ? 12 : 0), i % 2 ? 0.75 : 0.95);
        }
    }
}

void runnerChords(Song& song, const std::vector<std::string>& chords)
{
    // Centring on 62 keeps the pads under the arpeggios, which use 74. A chord is held for 3.9 of
    // the bar's 4 beats, just short of the next one.
    for (int bar = 0; bar < song.bars(); ++bar)
        for (int note : voiced(chords[static_cast<size_t>(bar)], 62))
            Voices::pad(song.chords.buffer, song.at(bar, 0.0), song.beatSeconds() * 3.9, note, 0.3);

    // Sixteenth arpeggios up and down the chord, quieter at the edges of the song.
    static constexpr int Pattern[] = {0, 1, 2, 3, 2, 1, 0, 1, 2, 3, 2, 1, 0, 1, 2, 1};
    for (int bar = 0; bar < song.bars(); ++bar) {
        std::vector<int> tones = voiced(chords[static_cast<size_t>(bar)], 74);
        // A triad has three tones but the pattern counts up to 3, so the lowest is added again an
        // octave higher; without it that index would run past the end. C around 74 gives 72, 76,
        // 79 and then 84.
        tones.push_back(tones.front() + 12);
        // 0.35 in the intro and outro, 0.55 in the chorus, 0.42 in the verses.
        const double level = bar < 4 || bar >= 28 ? 0.35 : (bar >= 12 && bar < 20 ? 0.55 : 0.42);
        // The first of each four steps gets the full level and the rest 0.7 of it, so 0.55 and
        // 0.385 in the chorus. The last argument changes sign at every step.
        for (int step = 0; step < 16; ++step)
            Voices::pluck(song.arp.buffer, song.at(bar, step * 0.25), song.beatSeconds() * 0.2, tones[static_cast<size_t>(Pattern[step])],
                          level * (step % 4 == 0 ? 1.0 : 0.7), step % 2 ? 0.35 : -0.35);
    }
}

void runnerLead(Song& song)
{
    // Notes stop at 0.92 of their written length, so that a repeated pitch is heard as a new note.
    auto lead = [&](double at, double length, int note) { Voices::squareLead(song.lead.buffer, at, length * 0.92, note, 0.5); };
    // The eight-bar themes start at 4, 12 and 20 and the outro at 28, so each ends where the next
    // begins, in step with the drums and chords.
    playMelody(song, 4, RunnerThemeA, lead);
    playMelody(song, 12, RunnerThemeB, lead);
    playMelody(song, 20, RunnerThemeA, lead);
    // The last verse doubles the tune an octave down on the pluck.
    playMelody(song, 20, RunnerThemeA, [&](double at, double length, int note) {
        // This goes to the arp bus, so it takes that bus's gain, ducking and sends and not the
        // lead's.
        Voices::pluck(song.arp.buffer, at, length * 0.8, note - 12, 0.45, 0.0);
    });
    playMelody(song, 28, RunnerOutro, lead);
}

// --- Deep Shaft -------------------------------------------------------------------------------

constexpr const char* DeepThemeA =
    "D5:1.5 E5:0.5 F5:1 A5:1 | G5:1.5 F5:0.5 D5:2 | C5:1 F5:1 A5:1.5 G5:0.5 | G5:1 E5:1 C5:2 | "
    "D5:1.5 E5:0.5 F5:1 A5:1 | Bb5:1.5 A5:0.5 F5:1 D5:1 | C5:1 F5:0.5 G5:0.5 A5:1 C6:1 | E5:2 G5:1 E5:1 |";
// The C#6 in the fourth bar is the third of the A chord beneath it, so that chord and this bar
// have to change together.
constexpr const char* DeepThemeB =
    "Bb5:1 A5:1 G5:1 D5:1 | F5:1.5 E5:0.5 D5:2 | D5:1 F5:1 Bb5:1 A5:1 | C#6:2 A5:1 E5:1 | "
    "Bb5:1 A5:1 G5:1 D6:1 | F6:1.5 E6:0.5 D6:2 | D6:1 C6:0.5 Bb5:0.5 A5:1 F5:1 | E5:2 A5:1 G5:1 |";
constexpr const char* DeepOutro = "A5:4 | F5:4 | D5:2 G5:2 | E5:2 C#5:2 |";

void deepDrums(Song& song)
{
    for (int bar = 0; bar < song.bars(); ++bar) {
        // The groove runs two bars into the outro, which begins at bar 20, and then drops out.
        const bool grooving = bar >= 4 && bar < 22;
        if (grooving) {
            song.kick(song.at(bar, 0.0), 1.0);
            // This kick falls half a beat after the snare on beat 2. Every fourth bar, 7, 11, 15
            // and 19, adds a light one just before the next bar.
            song.kick(song.at(bar, 2.5), 0.8);
            if (bar % 4 == 3)
                song.kick(song.at(bar, 3.75), 0.55);
            Voices::snare(song.drums.buffer, song.at(bar, 2.0), 0.8, static_cast<unsigned>(bar));
            Voices::clap(song.drums.buffer, song.at(bar, 2.0), 0.35, static_cast<unsigned>(bar + 300));
        }
        if (bar >= 2) {
            // Swung sixteenths on the shaker: the offbeats lean late.
            for (int step = 0; step < 16; ++step) {
                // 0.06 of a beat is about 0.04 s at this tempo.
                const double swing = step % 2 ? 0.06 : 0.0;
                // The half-beat is the loudest at 0.24, the beat itself gets 0.15 and the swung
                // steps 0.1.
                const double level = step % 4 == 2 ? 0.24 : (step % 2 ? 0.1 : 0.15);
                Voices::shaker(song.drums.buffer, song.at(bar, step * 0.25 + swing), level, static_cast<unsigned>(bar * 16 + step));
            }
        }
        // Only the second theme has hats, on beats 0.5, 1.5, 2.5 and 3.5.
        if (bar >= 12 && bar < 20)
            for (int eighth = 1; eighth < 8; eighth += 2)
                Voices::hat(song.drums.buffer, song.at(bar, eighth * 0.5), 0.12, false, static_cast<unsigned>(bar * 8 + eighth));
        // The outro at bar 20 gets no crash, although a snare run leads into it.
        if (bar == 4 || bar == 12)
            Voices::crash(song.drums.buffer, song.at(bar, 0.0), 0.15, static_cast<unsigned>(bar + 40));
        if (bar == 11 || bar == 19)
            for (int step = 0; step < 4; ++step)
                Voices::snare(song.drums.buffer, song.at(bar, 3.0 + step * 0.25), 0.25 + step * 0.1, static_cast<unsigned>(700 + bar * 4 + step));
    }
}

void deepBass(Song& song, const std::vector<std::string>& chords)
{
    for (int bar = 2; bar < song.bars(); ++bar) {
        const int root = bassRoot(chords[static_cast<size_t>(bar)], 33);
        // Bars without the groove, which are 2, 3, 22 and 23, hold a single long note.
        if (bar < 4 || bar >= 22) {
            Voices::subBass(song.bass.buffer, song.at(bar, 0.0), song.beatSeconds() * 3.8, root, 0.8);
            continue;
        }
        // Each note ends by the time the next begins: 1.4 beats from 0, then 1.5 to 1.9, 2.5 to
        // 3.5 and 3.5 to 3.9. The third falls together with the second kick, and the last is a
        // fifth above the root.
        Voices::subBass(song.bass.buffer, song.at(bar, 0.0), song.beatSeconds() * 1.4, root, 0.95);
        Voices::subBass(song.bass.buffer, song.at(bar, 1.5), song.beatSeconds() * 0.4, root, 0.7);
        Voices::subBass(song.bass.buffer, song.at(bar, 2.5), song.beatSeconds() * 1.0, root, 0.85);
        Voices::subBass(song.bass.buffer, song.at(bar, 3.5), song.beatSeconds() * 0.4, root + 7, 0.6);
    }
}

void deepChords(Song& song, const std::vector<std::string>& chords)
{
    for (int bar = 0; bar < song.bars(); ++bar)
        for (int note : voiced(chords[static_cast<size_t>(bar)], 60))
            Voices::pad(song.chords.buffer, song.at(bar, 0.0), song.beatSeconds() * 3.95, note, 0.34);

    static constexpr int Pattern[] = {0, 1, 2, 3, 1, 2, 3, 2};
    for (int bar = 0; bar < song.bars(); ++bar) {
        std::vector<int> tones = voiced(chords[static_cast<size_t>(bar)], 72);
        // The pattern reaches index 3 here too, so the triad again needs its fourth tone.
        tones.push_back(tones.front() + 12);
        // Eight half-beat steps fill the bar, with the louder ones on beats 0 and 2.
        for (int step = 0; step < 8; ++step)
            Voices::glassPluck(song.arp.buffer, song.at(bar, step * 0.5), song.beatSeconds() * 0.4, tones[static_cast<size_t>(Pattern[step])],
                               step % 4 == 0 ? 0.5 : 0.36, step % 2 ? 0.45 : -0.45);
    }
}

void deepLead(Song& song)
{
    auto bell = [&](double at, double length, int note) { Voices::bell(song.lead.buffer, at, length, note, 0.5, 0.1); };
    playMelody(song, 4, DeepThemeA, bell);
    // The second theme is sung low on the soft lead, with a faint bell on top.
    playMelody(song, 12, DeepThemeB, [&](double at, double length, int note) {
        // Both voices share the lead bus and so its gain and sends; their balance is set only
        // here, by 0.6 against 0.18.
        Voices::softLead(song.lead.buffer, at, length * 0.95, note - 12, 0.6);
        Voices::bell(song.lead.buffer, at, length, note, 0.18, -0.2);
    });
    playMelody(song, 20, DeepOutro, bell);
}

}  // namespace

namespace MusicTracks {

StereoBuffer shaftRunner()
{
    // 32 bars of four beats at this tempo last about 61 s.
    Song song(126.0, 32);
    // 4 + 8 + 8 + 8 + 4 symbols make the 32 bars.
    const std::vector<std::string> chords = chordsOf({
        "C G Am F",                    // intro
        "C G Am F C G Am F",           // verse
        "Am F C G Am F G G",           // chorus
        "C G Am F C G Am F",           // verse again
        "F G Am G",                    // outro, turning back to C
    });
    runnerDrums(song);
    runnerBass(song, chords);
    runnerChords(song, chords);
    runnerLead(song);
    // The settings act on whole buses and must be in place before mixdown. Those of the arp also
    // shape the doubled tune of the last verse.
    song.drums.gain = 0.75;
    song.drums.reverbSend = 0.12;
    song.bass.gain = 0.55;
    song.bass.ducking = 0.5;
    song.chords.gain = 0.32;
    song.chords.ducking = 0.6;
    song.chords.reverbSend = 0.5;
    song.arp.gain = 0.4;
    song.arp.ducking = 0.35;
    song.arp.reverbSend = 0.3;
    song.arp.delaySend = 0.25;
    song.lead.gain = 0.6;
    song.lead.reverbSend = 0.35;
    song.lead.delaySend = 0.3;
    return song.mixdown(Song::Space{0.55, 0.45, 0.9, 0.75, 0.32, 0.6});
}

StereoBuffer deepShaft()
{
    // 24 bars of four beats at this tempo last about 63 s.
    Song song(92.0, 24);
    // 4 + 8 + 8 + 4 symbols make the 24 bars.
    const std::vector<std::string> chords = chordsOf({
        "Dm Bb F C",                   // intro
        "Dm Bb F C Dm Bb F C",         // first theme
        "Gm Dm Bb A Gm Dm Bb A",       // second theme
        "Dm Bb Gm A",                  // outro, leaning back to D minor
    });
    deepDrums(song);
    deepBass(song, chords);
    deepChords(song, chords);
    deepLead(song);
    song.drums.gain = 0.7;
    song.drums.reverbSend = 0.35;
    // The bass and chords are ducked less than in the faster track, 0.3 and 0.25 against 0.5 and
    // 0.6, and the arp keeps its default.
    song.bass.gain = 0.6;
    song.bass.ducking = 0.3;
    song.chords.gain = 0.36;
    song.chords.ducking = 0.25;
    song.chords.reverbSend = 0.6;
    song.arp.gain = 0.36;
    song.arp.reverbSend = 0.45;
    song.arp.delaySend = 0.45;
    song.lead.gain = 0.6;
    song.lead.reverbSend = 0.55;
    song.lead.delaySend = 0.25;
    return song.mixdown(Song::Space{0.8, 0.3, 1.1, 0.75, 0.45, 0.7});
}

}  // namespace MusicTracks
