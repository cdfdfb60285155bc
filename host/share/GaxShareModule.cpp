// Placeholder until the shared service host lands.
