#!/usr/bin/env bash
# The manual page and --help name the same options and the same QUENBY_*
# variables, so neither changes without the other. The check is then run
# on a page with an option taken out and on a help text with one added,
# and must catch both.
#   man-page.sh QUENBY PAGE
set -euo pipefail
quenby=$1 page=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

env -u DISPLAY "$quenby" --help >"$work/help" || fail "--help failed"

# What --help names: "  --option" lines, and the first word (up to "=") of
# the lines under "Environment:".
help_options() { grep -oE '^  --[a-z][a-z-]*' "$1" | sed 's/^ *//'; }
help_variables() { sed -n '/^Environment:/,$p' "$1" | grep -oE '^  [A-Z][A-Z0-9_]*' | sed 's/^ *//'; }
# What the page names: every --option outside its comments (roff's "\-"
# read as "-"), and the variables its ENVIRONMENT section gives a paragraph.
page_options() { grep -v '^\.\\"' "$1" | sed 's/\\-/-/g' | grep -oE -- '--[a-z][a-z-]*'; }
page_variables() {
    awk '/^\.SH / { inside = ($2 == "ENVIRONMENT") }
         inside && tagged { sub(/^\.B /, ""); sub(/=.*/, ""); print }
         { tagged = ($0 == ".TP") }' "$1"
}

# Prints what one names and the other does not; fails when there is any.
# The page may explain variables that are not ours (XDG_CONFIG_HOME), but
# every QUENBY_* one it gives must be in --help.
compare() {
    local help=$1 page=$2
    { help_options "$help"; help_variables "$help"; } | sort -u >"$work/in-help"
    help_variables "$help" | sort -u >"$work/help-variables"
    { page_options "$page"
      page_variables "$page" | grep -E '^QUENBY_' || true
      page_variables "$page" | grep -xF -f "$work/help-variables" || true
    } | sort -u >"$work/in-page"
    grep -q -- '^--' "$work/in-help" || { echo "--help names no option"; return 1; }
    grep -q '^QUENBY_' "$work/in-help" || { echo "--help names no variable"; return 1; }
    local only_help only_page
    only_help=$(comm -23 "$work/in-help" "$work/in-page")
    only_page=$(comm -13 "$work/in-help" "$work/in-page")
    [ -z "$only_help" ] || echo "in --help, not in the page: ${only_help//$'\n'/ }"
    [ -z "$only_page" ] || echo "in the page, not in --help: ${only_page//$'\n'/ }"
    [ -z "$only_help$only_page" ]
}

compare "$work/help" "$page" || fail "$page and --help differ"

# The check itself: a page without --version, a help with one more option
# and one more variable.
grep -v '^\.B \\-\\-version$' "$page" >"$work/page-less"
! cmp -s "$page" "$work/page-less" || fail "the page has no '.B \\-\\-version' line to take out"
compare "$work/help" "$work/page-less" >/dev/null && fail "a page without --version passed"
sed '/^  --version/a\  --fullscreen  start in full screen' "$work/help" >"$work/help-more"
! cmp -s "$work/help" "$work/help-more" || fail "no --version line in --help to add after"
compare "$work/help-more" "$page" >/dev/null && fail "an option missing from the page passed"
sed '/^Environment:/a\  QUENBY_SCALE      the size of the bar' "$work/help" >"$work/help-variable"
compare "$work/help-variable" "$page" >/dev/null && fail "a variable missing from the page passed"

echo "man page: all passed"
