#!/usr/bin/env bash
# Starts and stops curavia-cloud for the integration tests (a CTest fixture): on 127.0.0.1, a free
# port, a fresh data folder, ID tokens that live 2 s (the expired-token tests), and a lifetime after
# which the server ends by itself even when nobody stops it.
#   cloud-dev-server.sh start STATE_DIR CURAVIA_CLOUD_BINARY
#   cloud-dev-server.sh stop STATE_DIR
set -euo pipefail

command=${1:?start or stop}
state=${2:?state folder}

stop_server() {
    [ -f "$state/pid" ] || return 0
    local pid
    pid=$(cat "$state/pid")
    kill "$pid" 2>/dev/null || true
    for _ in $(seq 1 50); do
        kill -0 "$pid" 2>/dev/null || return 0
        sleep 0.1
    done
    kill -KILL "$pid" 2>/dev/null || true
}

case "$command" in
start)
    binary=${3:?curavia-cloud binary}
    stop_server
    rm -rf "$state"
    mkdir -p "$state/data"
    "$binary" --host 127.0.0.1 --port 0 --data "$state/data" --port-file "$state/port" \
        --lifetime 900 --id-token-lifetime 2 --admin admin@example.org >"$state/server.log" 2>&1 &
    echo $! >"$state/pid"
    for _ in $(seq 1 200); do
        [ -s "$state/port" ] && break
        if ! kill -0 "$(cat "$state/pid")" 2>/dev/null; then
            echo "curavia-cloud ended while starting:" >&2
            tail -n 20 "$state/server.log" >&2
            exit 1
        fi
        sleep 0.1
    done
    if [ ! -s "$state/port" ]; then
        echo "curavia-cloud did not start within 20 s" >&2
        stop_server
        exit 1
    fi
    {
        echo "url=http://127.0.0.1:$(tr -d '[:space:]' <"$state/port")"
        echo "binary=$binary"
        echo "data=$state/data"
    } >"$state/state"
    echo "curavia-cloud serving $(head -n 1 "$state/state")"
    ;;
stop)
    stop_server
    rm -rf "$state"
    ;;
*)
    echo "usage: $0 start|stop STATE_DIR [BINARY]" >&2
    exit 2
    ;;
esac
