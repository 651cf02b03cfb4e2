#!/usr/bin/env bash
# The app on a data folder that holds an older install's files (readable by everybody), then a second
# instance on the same folder. The first narrows the old files and makes its own owner-only (0600
# files, 0700 folders); the second refuses to start, brings the first's window forward, says why, and
# ends with a non-zero status.
#   one-instance-owner-only.sh CURAVIA_BINARY
set -euo pipefail

app=${1:?curavia binary}
work=$(mktemp -d)
first=""
cleanup() {
    if [ -n "$first" ]; then
        kill "$first" 2>/dev/null || true
        wait "$first" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*" >&2
    for log in "$work"/*.out; do
        [ -f "$log" ] && { echo "--- $log" >&2; tail -n 20 "$log" >&2; }
    done
    exit 1
}

export HOME=$work XDG_DATA_HOME=$work/share XDG_CONFIG_HOME=$work/config XDG_CACHE_HOME=$work/cache
export QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent/bus
data=$XDG_DATA_HOME/Curavia

# An install made by an earlier version, under a umask that lets everybody read.
umask 022
mkdir -p "$data/Documents/mail-1"
echo '[]' >"$data/LocalNotifications.json"
echo 'signed in: anna@example.org' >"$data/curavia.log"
echo 'therapy.csv' >"$data/Documents/mail-1/export.csv"

"$app" >"$work/first.out" 2>&1 &
first=$!
# The store and the outbox are made after the instance lock is taken.
for _ in $(seq 1 300); do
    [ -e "$data/Documents/MSDatabase.sqlite" ] && [ -e "$data/outbox.lock" ] && break
    kill -0 "$first" 2>/dev/null || fail "the first instance ended while starting"
    sleep 0.1
done
[ -e "$data/outbox.lock" ] || fail "the first instance did not start within 30 s"

status=0
timeout 30 "$app" >"$work/second.out" 2>&1 || status=$?
[ "$status" -ne 0 ] || fail "the second instance started"
[ "$status" -ne 124 ] || fail "the second instance ran on the same data folder until stopped"
grep -q "Only one Curavia may run on a data folder" "$work/second.out" || fail "the second instance did not say why"
kill -0 "$first" 2>/dev/null || fail "the first instance ended"
grep -q "its window was brought forward" "$work/second.out" || fail "the second instance did not reach the first"
for _ in $(seq 1 50); do
    grep -q "brought this window forward" "$work/first.out" && break
    sleep 0.1
done
grep -q "brought this window forward" "$work/first.out" || fail "the first instance did not come forward"

wide=$(find "$data" \( -type d ! -perm 0700 \) -o \( -type f ! -perm 0600 \) -printf '%m %p\n')
[ -z "$wide" ] || fail "not owner-only:
$wide"
echo "one instance, owner-only: $(find "$data" -type f | wc -l) files checked"
