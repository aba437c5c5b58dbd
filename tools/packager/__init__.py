"""The file formats behind package_plugins.py. It shares no code with the library, so each checks the other."""
