#!/usr/bin/env bash
# The official Firebase Authentication emulator (npm firebase-tools, pinned) for the contract tests
# of the REST auth adapter. It runs on Node.js alone: the auth emulator needs no Java.
#   firebase-emulator.sh install           into the user's cache folder (scripts/setup calls this)
#   firebase-emulator.sh start STATE_DIR   a CTest fixture: 127.0.0.1, free ports, bounded lifetime
#   firebase-emulator.sh stop STATE_DIR
# When the package is not installed (npm could not reach its registry) `start` records why, and the
# contract tests skip with that message.
set -euo pipefail

version=15.37.0
prefix=${CURAVIA_FIREBASE_TOOLS:-${XDG_CACHE_HOME:-$HOME/.cache}/curavia/firebase-tools-$version}
firebase=$prefix/node_modules/.bin/firebase
marker=$prefix/.installed

command=${1:?install, start or stop}

free_port() {
    node -e 'const s = require("net").createServer(); s.listen(0, "127.0.0.1", () => { console.log(s.address().port); s.close(); });'
}

stop_emulator() {
    local state=$1
    [ -f "$state/pid" ] || return 0
    local pid
    pid=$(cat "$state/pid")
    # The emulator was started as the leader of its own process group: end the group.
    kill -TERM -- "-$pid" 2>/dev/null || true
    for _ in $(seq 1 100); do
        kill -0 -- "-$pid" 2>/dev/null || return 0
        sleep 0.1
    done
    kill -KILL -- "-$pid" 2>/dev/null || true
}

case "$command" in
install)
    if [ -f "$marker" ] && [ -x "$firebase" ]; then exit 0; fi
    if ! command -v npm >/dev/null || ! command -v node >/dev/null; then
        echo "setup: Node.js and npm are missing; the Firebase Auth emulator contract tests will be skipped" >&2
        exit 0
    fi
    echo "setup: installing firebase-tools $version into $prefix"
    mkdir -p "$prefix"
    if timeout 900 npm install --prefix "$prefix" --no-audit --no-fund --loglevel=error "firebase-tools@$version"; then
        touch "$marker"
    else
        echo "setup: firebase-tools $version could not be installed; the Auth emulator contract tests will be skipped" >&2
    fi
    ;;
start)
    state=${2:?state folder}
    stop_emulator "$state"
    rm -rf "$state"
    mkdir -p "$state"
    if ! [ -f "$marker" ] || ! [ -x "$firebase" ] || ! command -v node >/dev/null; then
        echo "skip=firebase-tools $version is not installed in $prefix (scripts/setup installs it when npm can reach its registry)" >"$state/state"
        echo "firebase-tools not installed: the contract tests will be skipped"
        exit 0
    fi
    auth_port=$(free_port)
    hub_port=$(free_port)
    logging_port=$(free_port)
    cat >"$state/firebase.json" <<JSON
{
  "emulators": {
    "auth": { "host": "127.0.0.1", "port": $auth_port },
    "hub": { "host": "127.0.0.1", "port": $hub_port },
    "logging": { "host": "127.0.0.1", "port": $logging_port },
    "ui": { "enabled": false },
    "singleProjectMode": true
  }
}
JSON
    # Its own process group and a lifetime, so that nothing outlives the test run; its settings and
    # update checks stay in the state folder.
    (
        cd "$state"
        export XDG_CONFIG_HOME="$state/config" NO_UPDATE_NOTIFIER=1
        exec setsid timeout 900 node "$firebase" emulators:start --only auth --project demo-curavia \
            >"$state/emulator.log" 2>&1
    ) &
    echo $! >"$state/pid"
    for _ in $(seq 1 600); do
        grep -q "All emulators ready" "$state/emulator.log" 2>/dev/null && break
        if ! kill -0 "$(cat "$state/pid")" 2>/dev/null; then
            echo "the Auth emulator ended while starting:" >&2
            tail -n 30 "$state/emulator.log" >&2
            exit 1
        fi
        sleep 0.1
    done
    if ! grep -q "All emulators ready" "$state/emulator.log"; then
        echo "the Auth emulator did not start within 60 s:" >&2
        tail -n 30 "$state/emulator.log" >&2
        stop_emulator "$state"
        exit 1
    fi
    echo "host=127.0.0.1:$auth_port" >"$state/state"
    echo "Auth emulator (firebase-tools $version) on 127.0.0.1:$auth_port"
    ;;
stop)
    state=${2:?state folder}
    stop_emulator "$state"
    rm -rf "$state"
    ;;
*)
    echo "usage: $0 install | start STATE_DIR | stop STATE_DIR" >&2
    exit 2
    ;;
esac
