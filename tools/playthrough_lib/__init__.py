"""The playthrough driver's modules: the pipe to the game, what a dump shows, the player's policy and its report."""
