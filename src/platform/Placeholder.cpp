// Placeholder until the platform core lands.
