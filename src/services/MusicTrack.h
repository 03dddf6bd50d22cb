#pragma once

// The two music loops of the game: the calm one of most screens and the tense boss fight.
enum class MusicTrack { Normal, Boss };
