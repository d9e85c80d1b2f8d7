"""The scripted login and game server used by the tests and the demo."""
