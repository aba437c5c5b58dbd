#!/bin/sh
# Fails when a QSettings could use the native format. Given an "HKEY_..." path that format silently writes a file into
# the working directory, and every constructor that names no format takes it. So each construction has to say
# IniFormat on its line; the registry is reached through RegistrySettings.
# Run from the top of the source tree.

status=0

if grep -rnw -e NativeFormat -e setDefaultFormat src examples benchmarks; then
    status=1
fi

# A variable, a temporary, a base or "new QSettings", each followed by its arguments, or a default-constructed one.
construction='QSettings(>)?([[:space:]]+[A-Za-z_][A-Za-z0-9_]*)?[[:space:]]*[({]|QSettings[[:space:]]+[A-Za-z_][A-Za-z0-9_]*[[:space:]]*;'
if grep -rnE --exclude="${0##*/}" "$construction" src examples benchmarks tests | grep -v IniFormat; then
    status=1
fi

exit $status
