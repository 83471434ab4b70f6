#!/usr/bin/env bash
# --help and --version print and end, also without a display; a file of
# that name in the current folder is played instead. A list file named alone
# is no media for the engine.
#   command_line.sh QUENBY VERSION MEDIA      (DISPLAY names an X display)
set -euo pipefail
quenby=$(realpath "$1") version=$2 media=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

out=$(env -u DISPLAY "$quenby" --help) || fail "--help failed"
grep -q '^Usage: quenby ' <<<"$out" || fail "--help: $out"
grep -q 'QUENBY_MPRIS=0' <<<"$out" || fail "--help names no environment"
# Every QUENBY_ variable the program reads is named: the names it holds.
for variable in $(grep -ao 'QUENBY_[A-Z_]*' "$quenby" | sort -u); do
    grep -q -- "$variable" <<<"$out" || fail "--help does not name $variable"
done
out=$(env -u DISPLAY "$quenby" --version) || fail "--version failed"
[ "$out" = "quenby $version" ] || fail "--version: $out"

cp "$media/clip.mpg" "$work/--help"
mkdir -p "$work/home"
(cd "$work" && QUENBY_HOME=$work/home QUENBY_MCI_LOG=$work/trace QUENBY_MPRIS=0 \
    QT_LOGGING_RULES="quenby.engine=false" timeout 3 "$quenby" --help >"$work/out" 2>/dev/null) || true
grep -q 'Usage' "$work/out" && fail "a file named --help printed the usage"
grep -q "^open \"$work/--help\"" "$work/trace" || fail "a file named --help was not played"
# A list file named alone is read as a list and its entry played: the
# engine is never handed the list itself as media, not even to load ahead.
printf '%s\r\n' "$media/clip.mpg" >"$work/list.hen"
mkdir -p "$work/home2"
QUENBY_HOME=$work/home2 QUENBY_ENGINE_LOG=$work/engine.log QUENBY_MPRIS=0 \
    QT_LOGGING_RULES="quenby.engine=false" timeout 3 "$quenby" "$work/list.hen" \
    >/dev/null 2>&1 || true
grep -q "loadfile.*$media/clip.mpg" "$work/engine.log" || fail "the list's entry was not played"
grep -q 'list\.hen' "$work/engine.log" && fail "the list file was handed to the engine"
echo "command line: all passed"
