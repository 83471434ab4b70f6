#!/usr/bin/env bash
# --help and --version print and end, also without a display; a file of
# that name in the current folder is played instead.
#   command_line.sh QUENBY VERSION MEDIA      (DISPLAY names an X display)
set -euo pipefail
quenby=$(realpath "$1") version=$2 media=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

out=$(env -u DISPLAY "$quenby" --help) || fail "--help failed"
grep -q '^Usage: quenby ' <<<"$out" || fail "--help: $out"
grep -q 'QUENBY_MPRIS=0' <<<"$out" || fail "--help names no environment"
out=$(env -u DISPLAY "$quenby" --version) || fail "--version failed"
[ "$out" = "quenby $version" ] || fail "--version: $out"

cp "$media/clip.mpg" "$work/--help"
mkdir -p "$work/home"
(cd "$work" && QUENBY_HOME=$work/home QUENBY_MCI_LOG=$work/trace QUENBY_MPRIS=0 \
    QT_LOGGING_RULES="quenby.engine=false" timeout 3 "$quenby" --help >"$work/out" 2>/dev/null) || true
grep -q 'Usage' "$work/out" && fail "a file named --help printed the usage"
grep -q "^open \"$work/--help\"" "$work/trace" || fail "a file named --help was not played"
echo "command line: all passed"
