#!/usr/bin/env bash
# Runs a suite as an unprivileged user, for the cases where root's rights
# would hide the fault: root reads and writes a file whatever its mode. Run
# by anyone else, the suite runs as it is. Without a way to drop root's
# rights the run is skipped (77), saying so.
#   unprivileged.sh SUITE [ARGUMENTS...]
set -euo pipefail
suite=$1
shift
if [ "$(id -u)" -ne 0 ]; then
  exec "$suite" "$@"
fi
if ! command -v setpriv >/dev/null; then
  echo "SKIP: no setpriv to run as an unprivileged user; the unreadable-file cases did not run"
  exit 77
fi
as_nobody=(setpriv --reuid=nobody --regid=nogroup --clear-groups --inh-caps=-all)
if ! "${as_nobody[@]}" test -x "$suite"; then
  echo "SKIP: the user nobody cannot run $suite; the unreadable-file cases did not run"
  exit 77
fi
# Nothing of root's: temporary files go where any user may write, no
# folder of root's is home, and the suites run on the offscreen platform
# without root's X display.
export TMPDIR=${TMPDIR:-/tmp} HOME=/nonexistent
unset XDG_RUNTIME_DIR DISPLAY XAUTHORITY
exec "${as_nobody[@]}" "$suite" "$@"
