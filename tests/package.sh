#!/usr/bin/env bash
# The Debian package built by scripts/package from this tree: lintian finds
# no error and no warning in it, the .deb holds the player's files and
# nothing else, it depends on the fonts and the engine, and its version and
# its player's are the CMake project's.
#   package.sh SOURCE VERSION
set -euo pipefail
source=$1 version=$2
fail() { echo "FAIL: $*" >&2; exit 1; }

git -C "$source" rev-parse --is-inside-work-tree >/dev/null 2>&1 || {
    echo "SKIP: $source is not a git work tree; scripts/package needs one"
    exit 77
}
command -v lintian >/dev/null || fail "lintian is not installed (scripts/setup installs it)"
# A native package: the changelog's version is the project's, whole.
changelog=$(dpkg-parsechangelog -l "$source/debian/changelog" -S Version)
[ "$changelog" = "$version" ] ||
    fail "debian/changelog names version $changelog, CMakeLists.txt $version"

# Everything, scripts/package's own copy and build included, goes in here.
work=$(mktemp -d "${TMPDIR:-/tmp}/quenby-package-test.XXXXXX")
trap 'rm -rf "$work"' EXIT
trap 'exit 143' TERM INT
out=$work/out

# At -O0, without debug information or its package, and below the other
# tests' priority: this checks the packaging, not the code, and runs beside
# the suites.
if ! DEB_BUILD_OPTIONS="noopt nocheck noddebs parallel=$(nproc)" DEB_CXXFLAGS_APPEND=-g0 \
     TMPDIR=$work nice -n 10 "$source/scripts/package" "$out" >/dev/null; then
    cp "$out/package.log" "$PWD/package.log" 2>/dev/null || true
    fail "scripts/package failed; its whole log is kept in $PWD/package.log"
fi

arch=$(dpkg --print-architecture)
deb=$out/quenby_${version}_$arch.deb
[ -f "$deb" ] || fail "no $(basename "$deb"); built: $(cd "$out" && echo *)"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "the package's version is not $version"

if ! lintian --fail-on error,warning "$out/quenby_${version}_$arch.changes" >"$work/lintian" 2>&1; then
    cat "$work/lintian" >&2
    fail "lintian"
fi

depends=$(dpkg-deb -f "$deb" Depends)
grep -qE '(^|, )fonts-ipafont-gothic(,|$)' <<<"$depends" || fail "Depends lacks the IPA fonts: $depends"
grep -qE '(^|, )libmpv[0-9]+ ' <<<"$depends" || fail "Depends lacks libmpv: $depends"
# The decoder of broadcast captions.
recommends=$(dpkg-deb -f "$deb" Recommends)
grep -qE '(^|, )libavcodec-extra(,|$)' <<<"$recommends" || fail "Recommends lacks libavcodec-extra: $recommends"

# Every file of the package is one of these, and each of these is there.
expected=(
    usr/bin/quenby
    usr/share/applications/quenby.desktop
    usr/share/doc/quenby/changelog.gz
    usr/share/doc/quenby/copyright
    usr/share/icons/hicolor/64x64/apps/quenby.png
    usr/share/icons/hicolor/scalable/apps/quenby.svg
    usr/share/man/man1/quenby.1.gz
    usr/share/metainfo/org.quenby.Quenby.metainfo.xml
    usr/share/quenby/QB01.sys
)
dpkg-deb --fsys-tarfile "$deb" | tar -t | sed 's|^\./||' | grep -v '/$' | sort >"$work/files"
for f in "${expected[@]}"; do
    grep -qxF "$f" "$work/files" || fail "$f is not in the package"
done
grep -qE '^usr/share/quenby/bg/[^/]+\.bmp$' "$work/files" || fail "no backgrounds in usr/share/quenby/bg/"
unexpected=$(grep -vxF -f <(printf '%s\n' "${expected[@]}") "$work/files" |
             grep -vE '^usr/share/quenby/bg/[^/]+\.bmp$' || true)
[ -z "$unexpected" ] || fail "files the package should not hold: $unexpected"

# The packaged player says the project's version.
dpkg-deb -x "$deb" "$work/root"
played=$(env -u DISPLAY "$work/root/usr/bin/quenby" --version) || fail "the packaged quenby --version failed"
[ "$played" = "quenby $version" ] || fail "the packaged player says \"$played\", not quenby $version"

echo "package: all passed"
