#!/usr/bin/env bash
# Checks of the real executables, as processes. Usage: executables_test.sh BUILD_FOLDER CHECK
set -euxo pipefail
build=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch"
export XDG_DATA_HOME=$scratch/data XDG_CACHE_HOME=$scratch/cache ALSOFT_DRIVERS=null
unset DISPLAY WAYLAND_DISPLAY SDL_VIDEODRIVER

# Runs a command that has to end with status 1, and keeps what it said in the file "said".
refused() {
    local status=0
    "$@" 2>said </dev/null || status=$?
    ((status == 1))
}

# The prefix's name holds what a desktop entry has to escape (CMake itself takes no backslash there).
installed_game_plays() {
    local odd='it'\''s "odd" $HOME `x` 100%' escaped='it'\''s \\"odd\\" \\$HOME \\`x\\` 100%%'
    export prefix=$scratch/$odd
    cmake --install "$build" --prefix "$prefix" >/dev/null
    desktop-file-validate "$prefix/share/applications/tolvrik.desktop"
    grep -Fx "Exec=\"$scratch/$escaped/bin/tolvrik\"" "$prefix/share/applications/tolvrik.desktop"
    xvfb-run -a -s '-screen 0 1280x720x24' bash -es <<'END'
        "$prefix/bin/tolvrik" &
        xdotool search --sync --onlyvisible --name '^Tolvrik$'
        sleep 1
        kill -TERM $!
        wait $!
END
    test -s data/tolvrik/tvk.su
}

# Each copy saves what it holds, so a second one would undo the progress of the first when it quits.
second_copy_is_refused() {
    export build
    xvfb-run -a -s '-screen 0 1280x720x24' bash -es <<'END'
        TOLVRIK_ANNOUNCE=1 "$build/tolvrik" >announced &
        until [[ -s announced ]]; do sleep 0.1; done
        status=0
        SDL_VIDEODRIVER=offscreen timeout 20 "$build/tolvrik" 2>said </dev/null || status=$?
        ((status == 1))
        grep 'already running' said
        test ! -e data/tolvrik/tvk.su
        kill -TERM $!
        wait $!
END
    test -s data/tolvrik/tvk.su
}

# As at the end of a desktop session, with the game still open.
display_lost_saves() {
    Xvfb -displayfd 3 -screen 0 640x360x24 3>display 2>/dev/null &
    local server=$! game
    until [[ -s display ]]; do sleep 0.1; done
    DISPLAY=:$(<display) TOLVRIK_ANNOUNCE=1 "$build/tolvrik" >announced 2>said &
    game=$!
    until [[ -s announced ]]; do sleep 0.1; done
    kill -TERM $server
    wait $game || true
    test -s data/tolvrik/tvk.su
}

no_display_is_refused() {
    refused "$build/tolvrik"
    grep 'no display' said
    test ! -e data/tolvrik/tvk.su
}

# Mesa can be told to offer only an OpenGL older than the game's drawing needs.
old_graphics_driver_is_refused() {
    refused xvfb-run -a -s '-screen 0 640x360x24' env MESA_GL_VERSION_OVERRIDE=1.4 "$build/tolvrik"
    grep 'graphics driver cannot draw the game: it offers OpenGL 1.4' said
    test ! -e data/tolvrik/tvk.su
}

drive_answers_and_saves() {
    printf '%s\n' 'give Gold 77' 'dance' 'formula 3 2 * x' 'readable 12345 0' |
        "$build/tolvrik-drive" --home home >answers
    diff - answers <<'END'
{"ok":true}
{"ok":false,"error":"Unknown command: dance"}
{"ok":true,"value":6.0}
{"ok":true,"text":"12.3K"}
END
    echo record | "$build/tolvrik-drive" --home home | grep -F '"PlayerGold":77.0' >/dev/null
    # This button is out of reach until the menu has been laid out.
    echo press ClickedOnShowHideStatsView | "$build/tolvrik-drive" | grep -F '"ok":true'
    test ! -e data
}

unusable_save_is_left_alone() {
    "$build/tolvrik-drive" --home home </dev/null
    truncate -s 1000 home/tvk.su
    cp home/tvk.su before
    refused "$build/tolvrik-drive" --home home
    grep -F home/tvk.su said
    cmp before home/tvk.su
}

# The game does nothing but earn and save, so nearly every kill lands in a save.
killed_while_saving() {
    local gold=0 before
    for pause in 0.0{0,1,2,3,4,5}{1,6}; do
        rm -f answers
        yes $'give Gold 1\nsave' | "$build/tolvrik-drive" --home home >answers &
        until [[ -s answers ]] && (($(wc -l <answers) >= 2)); do sleep 0.01; done
        sleep "$pause"
        kill -KILL $!
        wait $! || true
        before=$gold
        gold=$(echo record | "$build/tolvrik-drive" --home home | grep -oP '"PlayerGold":\K\d+')
        ((gold >= before + $(wc -l <answers) / 2))
    done
}

"$2"
