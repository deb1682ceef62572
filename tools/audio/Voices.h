#pragma once

#include "tools/audio/StereoBuffer.h"

// The instruments of the soundtrack. Each adds one hit or note into a buffer at a time in seconds;
// velocity is 0..1, pan -1..1, notes are MIDI numbers, lengths are how long the key is held.
namespace Voices {

// Drums.
void kick(StereoBuffer& out, double at, double velocity);
void snare(StereoBuffer& out, double at, double velocity, unsigned seed);
void clap(StereoBuffer& out, double at, double velocity, unsigned seed);
void hat(StereoBuffer& out, double at, double velocity, bool open, unsigned seed);
void shaker(StereoBuffer& out, double at, double velocity, unsigned seed);
void crash(StereoBuffer& out, double at, double velocity, unsigned seed);

// Pitched.
// A driving saw bass whose filter snaps shut after each note.
void pluckBass(StereoBuffer& out, double at, double length, int note, double velocity);
// A round sine sub bass with a touch of growl.
void subBass(StereoBuffer& out, double at, double length, int note, double velocity);
// A bright plucked synth for arpeggios.
void pluck(StereoBuffer& out, double at, double length, int note, double velocity, double pan);
// A soft glassy pluck (filtered triangle) for the darker track.
void glassPluck(StereoBuffer& out, double at, double length, int note, double velocity, double pan);
// Three detuned saws behind a slow filter, spread wide.
void pad(StereoBuffer& out, double at, double length, int note, double velocity);
// The chiptune-flavoured lead: a pulse with delayed vibrato.
void squareLead(StereoBuffer& out, double at, double length, int note, double velocity);
// An electric-piano bell (two-operator FM).
void bell(StereoBuffer& out, double at, double length, int note, double velocity, double pan);
// A breathy filtered saw that sings the darker track's second theme.
void softLead(StereoBuffer& out, double at, double length, int note, double velocity);

}  // namespace Voices
