// Placeholder until the factory stand-in lands.
