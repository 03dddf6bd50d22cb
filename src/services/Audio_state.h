#pragma once

// The kind of screen a music player sits in; kept for the screen data, no rule depends on it.
enum Audio_state { startscene = 0, normalscene = 1, battlescene = 2, magicscene = 3 };
