#!/usr/bin/env bash
# Includes go one way, downward:
#   app -> controls -> skin -> playback -> playlist -> platform
# A file may include its own layer and those below it, never one above.
# The headers at the root of src/ stand in a layer too: player_codes.h
# and requests.h (the hand-off record) include nothing of ours but the codes
# and stand with platform; player_state.h holds the
# play list (playlist/play_list.h) and stands with playlist. main.cpp stands
# above app. The build's helper programs stand where what they use stands.
#
#   tests/layers.sh ROOT         check src/ and tools/ under ROOT; each wrong
#                                include is printed as FILE:LINE and the
#                                exit status is 1
#   tests/layers.sh --self-test  plant wrong (and right) includes in scratch
#                                trees and check each verdict
set -euo pipefail

# One pass over every file: the layers by rank, where each path stands, and
# what each include names.
check() {
  cd "$1"
  local folders=() folder
  for folder in src tools; do [ -d "$folder" ] && folders+=("$folder"); done
  [ ${#folders[@]} -gt 0 ] || { echo "$1: no src/ or tools/" >&2; return 2; }
  find "${folders[@]}" -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' \) | sort |
    xargs -r awk '
      BEGIN {
        split("platform playlist playback skin controls app main", names, " ")
        for (i in names) rank[names[i]] = i
      }
      # The layer of a path under the root; "" when it has none.
      function layer(path,   parts) {
        if (path == "src/player_codes.h") return "platform"
        if (path == "src/requests.h") return "platform"
        if (path == "src/player_state.h") return "playlist"
        if (path == "src/main.cpp") return "main"
        if (path ~ /^src\/(platform|playlist|playback|skin|controls|app)\//) {
          split(path, parts, "/")
          return parts[2]
        }
        if (path ~ /^tools\/mci-shell\//) return "platform"
        if (path ~ /^tools\/desktop-entry\//) return "playlist"
        if (path ~ /^tools\/skin-art\//) return "skin"
        return ""
      }
      # "a/b/../c" -> "a/c"
      function normal(path,   parts, kept, n, k, i, out) {
        n = split(path, parts, "/")
        k = 0
        for (i = 1; i <= n; i++) {
          if (parts[i] == "..") { if (k > 0) k-- }
          else if (parts[i] != "." && parts[i] != "") kept[++k] = parts[i]
        }
        out = kept[1]
        for (i = 2; i <= k; i++) out = out "/" kept[i]
        return out
      }
      # The path under the root that an include names when it is one of
      # ours; "" for the libraries'"'"' headers and one beside the file.
      function target(file, name,   dir) {
        if (name == "player_codes.h" || name == "player_state.h" || name == "requests.h") return "src/" name
        if (name ~ /^(platform|playlist|playback|skin|controls|app)\//) return "src/" name
        if (name ~ /^\.\.\//) {
          dir = file
          sub(/\/[^\/]*$/, "", dir)
          return normal(dir "/" name)
        }
        return ""
      }
      FNR == 1 {
        from = layer(FILENAME)
        if (from == "") {
          print FILENAME ": in no layer (give its folder one in tests/layers.sh)"
          bad = 1
        }
      }
      from != "" && match($0, /^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"][^>"]+[>"]/) {
        name = substr($0, RSTART, RLENGTH)
        sub(/^[^<"]*[<"]/, "", name)
        sub(/[>"]$/, "", name)
        t = target(FILENAME, name)
        if (t == "") next
        to = layer(t)
        if (to == "" || rank[to] > rank[from]) {
          printf "%s:%d: includes \"%s\" (%s) from %s\n", FILENAME, FNR, name, \
                 (to == "" ? "no layer" : to), from
          bad = 1
        }
      }
      END { exit bad }
    ' || return 1
}

self_test() {
  local scratch failures=0 verdict
  scratch=$(mktemp -d)
  trap "rm -rf '$scratch'" EXIT
  # file | line it holds | expected verdict
  local cases=(
    'src/platform/a.cpp|#include "app/main_window.h"|wrong'
    'src/playlist/a.cpp|#include "playback/media_device.h"|wrong'
    'src/playback/a.h|#include <skin/video_layout.h>|wrong'
    'src/skin/a.cpp|#  include "../controls/bar_mouse.h"|wrong'
    'src/controls/a.cpp|#include "app/bar_step.h"|wrong'
    'src/app/a.cpp|#include "../main.cpp"|wrong'
    'src/platform/a.h|#include "player_state.h"|wrong'
    'src/player_state.h|#include "playback/media_device.h"|wrong'
    'src/player_codes.h|#include "playlist/play_list.h"|wrong'
    'tools/mci-shell/main.cpp|#include "playlist/list_file.h"|wrong'
    'src/extra/a.cpp|#include "platform/paths.h"|wrong'
    'src/app/a.cpp|#include "platform/paths.h"|right'
    'src/skin/a.cpp|#include "skin/bar_layout.h"|right'
    'src/playlist/a.h|#include "player_state.h"|right'
    'src/platform/a.h|#include "player_codes.h"|right'
    'src/player_state.h|#include "playlist/play_list.h"|right'
    'src/main.cpp|#include "app/application.h"|right'
    'src/platform/a.cpp|#include "a.h"|right'
    'src/platform/a.cpp|// #include "app/main_window.h"|right'
    'tools/skin-art/main.cpp|#include "skin/bar_layout.h"|right'
  )
  local entry file text expected report n=0
  for entry in "${cases[@]}"; do
    IFS='|' read -r file text expected <<<"$entry"
    n=$((n + 1))
    rm -rf "${scratch:?}"/*
    mkdir -p "$scratch/$(dirname "$file")"
    printf '#pragma once\n\n%s\n' "$text" >"$scratch/$file"
    # A wrong include must be named by its file, not merely fail the run.
    if report=$(check "$scratch"); then
      verdict=right
    elif grep -q "^$file[:]" <<<"$report"; then
      verdict=wrong
    else
      verdict="failing for another reason ($report)"
    fi
    if [ "$verdict" != "$expected" ]; then
      echo "FAILED: $file with '$text' was taken as $verdict, should be $expected"
      failures=$((failures + 1))
    fi
  done
  echo "$((n - failures)) passed, $failures failed"
  [ "$failures" -eq 0 ]
}

case ${1:-} in
  --self-test) self_test ;;
  "") echo "usage: $0 ROOT | --self-test" >&2; exit 2 ;;
  *) check "$1" ;;
esac
