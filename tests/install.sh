#!/usr/bin/env bash
# Installed into a temporary prefix: every file in its place, the desktop
# entry and the metainfo valid, and the program started from the entry's
# Exec line as a new user would: its settings go to ~/.config/quenby/, made
# from the installed template, and the prefix stays as installed.
#   install.sh BUILD MEDIA      (DISPLAY names an X display)
set -euo pipefail
build=$1 media=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null
entry=$prefix/share/applications/quenby.desktop
metainfo=$prefix/share/metainfo/org.quenby.Quenby.metainfo.xml
for f in bin/quenby share/quenby/QB01.sys share/icons/hicolor/scalable/apps/quenby.svg \
         share/icons/hicolor/64x64/apps/quenby.png; do
    [ -s "$prefix/$f" ] || fail "$f not installed"
done
desktop-file-validate "$entry" || fail "desktop entry"
appstreamcli validate --no-net "$metainfo" || fail "metainfo"
grep -q '^Name\[ja\]=' "$entry" || fail "no Japanese name"
grep -q '^Exec=quenby %F$' "$entry" || fail "Exec line"
# The MIME types come from the tables of media extensions and list files.
for type in video/mpeg audio/mpeg video/x-matroska audio/flac audio/x-wav \
    audio/x-mpegurl audio/x-scpls application/xspf+xml; do
    case ";$(sed -n 's/^MimeType=//p' "$entry")" in
    *";$type;"*) ;;
    *) fail "MimeType lacks $type" ;;
    esac
done

# The installed template is the one the new user's settings are written
# with: a header changed in it shows up in them.
sed -i 's/^\[WindowPoint\]/[WindowPlace]/' "$prefix/share/quenby/QB01.sys"
user=$work/user
mkdir -p "$user"
exec_line=$(sed -n 's/^Exec=//p' "$entry")
# shellcheck disable=SC2086 # the Exec line is split into words, as a launcher does
(cd "$user" && env -u QUENBY_HOME -u XDG_CONFIG_HOME HOME="$user" PATH="$prefix/bin:$PATH" \
    QUENBY_MCI_LOG="$work/trace" QT_LOGGING_RULES="quenby.engine=false" \
    timeout -s TERM 4 ${exec_line/\%F/$media/clip.mpg} 2>"$work/err") || true
grep -q "^open \"$media/clip.mpg\"" "$work/trace" || { cat "$work/err"; fail "the file did not open"; }
settings=$user/.config/quenby
[ -s "$settings/QB01.CFG" ] || fail "no settings in ~/.config/quenby"
grep -q '^\[WindowPlace\]' "$settings/QB01.CFG" || fail "settings not written with the installed template"
cmp -s "$settings/QB01.sys" "$prefix/share/quenby/QB01.sys" || fail "template not copied"
[ -z "$(find "$prefix" -newer "$entry" -name 'QB01.*' ! -path '*/share/quenby/*')" ] ||
    fail "the program wrote into the prefix"
echo "install: all passed"
