// Placeholder until the terminal lands.
