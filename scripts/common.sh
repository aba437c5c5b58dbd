# Shared by the scripts of this folder, which source it.

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# Chromium's sandbox refuses to run as root. Only what these scripts start goes without it; the product never does.
if ((EUID == 0)); then
    export QTWEBENGINE_DISABLE_SANDBOX=1
fi

# install_missing_packages [package]...: those of packages.txt, and the given ones.
install_missing_packages() {
    local wanted installed missing sudo=()
    wanted=$(printf '%s\n' "$@" | grep -hEv '^(#|$)' - "$root/scripts/packages.txt" | sort -u)
    installed=$(dpkg-query --show --showformat='${db:Status-Status} ${Package}\n' | sed -n 's/^installed //p' | sort -u)
    mapfile -t missing < <(comm -23 <(echo "$wanted") <(echo "$installed"))
    ((${#missing[@]})) || return 0

    echo "Installing ${missing[*]}"
    ((EUID == 0)) || sudo=(sudo)
    "${sudo[@]}" apt-get update -qq
    # dpkg tells of each package it unpacks, which would bury the build's first lines; failures go to stderr.
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -qq --no-install-recommends "${missing[@]}" >/dev/null
}

# build_preset <preset>
build_preset() (
    cd "$root"
    install_missing_packages
    cmake --preset "$1" --log-level=WARNING >/dev/null
    cmake --build --preset "$1"
)

# with_private_display <command>...: runs the command on an X server of its own, which ends with it.
# The display has no session bus, and its address says so: without one, libdbus would try to start a bus for each
# GUI process by forking in Qt's D-Bus thread, and under AddressSanitizer a child forked while another thread holds
# the allocator's lock hangs, and with it the process that waits for its bus.
with_private_display() (
    local display server
    exec 3< <(exec Xvfb -displayfd 1 -screen 0 1600x1000x24 -dpi 96 -nolisten tcp -noreset 2>/dev/null)
    server=$!
    # The number is expanded now: the local variable is gone when the trap runs.
    trap "kill $server 2>/dev/null" EXIT
    read -r display <&3 || { echo "Xvfb did not start" >&2; exit 1; }
    env -u WAYLAND_DISPLAY DISPLAY=":$display" DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent QT_QPA_PLATFORM=xcb "$@" 3<&-
)
