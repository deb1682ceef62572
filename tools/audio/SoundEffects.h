#pragma once

#include <vector>

// The game's eleven short sounds, mono. Each is shaped to say what it is at a glance of the ear:
// they play over the music dozens of times a minute, so they are short and never harsh.
namespace SoundEffects {

std::vector<float> buttonClick();      // a soft, woody tick
std::vector<float> missionComplete();  // a short brass fanfare that lands on a major chord
std::vector<float> missionClaim();     // a sparkling three-note jingle, one per flying coin
std::vector<float> jump();             // an upward chirp
std::vector<float> collision();        // a soft landing thud
std::vector<float> bounce();           // a springy boing off the wall
std::vector<float> breakPiece();       // a crunchy crack with falling debris
std::vector<float> slamCharge();       // a rising whoosh while the slam winds up
std::vector<float> slam();             // a heavy boom of impact
std::vector<float> coinCollect();      // the two-note coin ding
std::vector<float> enemyDeath();       // a bubbly pop

}  // namespace SoundEffects
