# Shared by the project's scripts: installs what is missing and builds. JOBS limits the parallel jobs, and the content
# packer, one of them, runs as many of its own (tools/packer/main.cpp).

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
jobs=${JOBS:-$(nproc)}

# A clock moved from outside, by the clock library preloaded into the script, moves the game and its tests only: the
# build keeps the machine's time, as its tools compare their files' times with it. `moved_clock` runs a program under
# that clock (and is empty on the machine's own); the address sanitizer then must not insist on coming first.
moved_clock=()
if [[ ${LD_PRELOAD:-} == *libfaketime* ]]; then
    mapfile -t clock_settings < <(env | grep '^FAKETIME')
    moved_clock=(env LD_PRELOAD="$LD_PRELOAD" "${clock_settings[@]}"
        ASAN_OPTIONS="verify_asan_link_order=0 allocator_release_to_os_interval_ms=-1 ${ASAN_OPTIONS:-}")
    for setting in "${clock_settings[@]}"; do
        unset "${setting%%=*}"
    done
    unset LD_PRELOAD clock_settings
fi

# install_packages [MORE...]
install_packages() {
    local wanted installed missing sudo=()
    wanted=$(printf '%s\n' "$@" | cat - "$root/packages.txt" | grep -v '^\(#\|$\)' | sort -u)
    installed=$(dpkg-query -W -f '${db:Status-Status} ${Package}\n' | sed -n 's/^installed //p' | sort -u)
    mapfile -t missing < <(comm -23 <(echo "$wanted") <(echo "$installed"))
    [ ${#missing[@]} -gt 0 ] || return 0

    echo "Installing ${missing[*]}" >&2
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    "${sudo[@]}" apt-get update -qq >&2
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
}

# The library that moves the clock of the programs it is loaded into.
faketime_library() {
    install_packages
    dpkg -L libfaketime | grep -m1 '/libfaketime\.so\.1$'
}

# The chat client is tested against a real Socket.IO server.
install_chat_peer() {
    [ ! -d "$root/build/peer/node_modules/socket.io" ] || return 0
    command -v npm >/dev/null || install_packages nodejs npm
    npm install --silent --no-audit --no-fund --ignore-scripts --prefix "$root/build/peer" socket.io@2.5 >&2
}

# configure PRESET: a build folder for the preset, configured again when the presets have changed since. CMake leaves
# the cache untouched when that preset's own settings did not change, so it takes the time of the build files just made:
# otherwise a change to another preset would have every later build configure this folder again.
configure() {
    local folder=$root/build/$1
    [ -f "$folder/build.ninja" ] && [ "$folder/CMakeCache.txt" -nt "$root/CMakePresets.json" ] || {
        cmake -S "$root" --preset "$1" --log-level=WARNING >/dev/null
        touch -r "$folder/build.ninja" "$folder/CMakeCache.txt"
    }
}

# build PRESET TARGET...
build() {
    local preset=$1
    shift
    install_packages
    configure "$preset"
    ninja -C "$root/build/$preset" -j "$jobs" -k 20 $([ -t 2 ] || echo --quiet) "$@" >&2
}
