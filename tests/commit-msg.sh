#!/usr/bin/env bash
# The commit-msg hook on a table of messages: which it takes, which it refuses.
#   tests/commit-msg.sh HOOK
set -uo pipefail
hook=$1
scratch=$(mktemp)
trap 'rm -f "$scratch"' EXIT
long_change=$(printf 'x%.0s' {1..65})
# message (\n for line breaks) | expected
cases=(
  'playback: open the entry paused|taken'
  'skin, controls: the ring fades as it stops|taken'
  'ci: warnings as errors\n\nThe sanitizer build too.|taken'
  "docs: ${long_change}x|taken"
  "docs: ${long_change}xx|refused"
  '# a comment git adds\nplatform: seek one at a time|taken'
  "Merge branch 'issue-19b'|taken"
  'fixup! playback: open the entry paused|taken'
  'Open the entry paused|refused'
  'playback:open the entry paused|refused'
  'Playback: open the entry paused|refused'
  'playback: open the entry paused\nwith no blank line|refused'
  '|refused'
)
passed=0 failed=0
for entry in "${cases[@]}"; do
  text=${entry%|*} expected=${entry##*|}
  printf '%b\n' "$text" >"$scratch"
  if bash "$hook" "$scratch" 2>/dev/null; then verdict=taken; else verdict=refused; fi
  if [ "$verdict" = "$expected" ]; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    printf 'FAILED: %q was %s, should be %s\n' "$text" "$verdict" "$expected"
  fi
done
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
