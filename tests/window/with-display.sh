#!/bin/sh
# Runs a window test with a display: the one there is, else a private Xvfb (Mesa's software GL) on
# a display number Xvfb picks itself, so tests started together never share or race for one.
# Without a display or Xvfb it exits 77, which CTest reports as skipped, after saying why.
case " $* " in *" --gtest_list_tests "*) exec "$@" ;; esac
# Under the sanitizers, leak checking is off for window tests only: the system's GL driver and
# D-Bus keep allocations to the end of the process, and the driver is unloaded before the check,
# so its frames cannot be named in a suppression. Every other check stays on; the engine's own
# leaks are caught by the main suite.
if [ -n "${ASAN_OPTIONS:-}" ]; then
  export ASAN_OPTIONS="$ASAN_OPTIONS:detect_leaks=0"
fi
if [ -n "${DISPLAY:-}" ] && [ -z "${PACTUM_FORCE_XVFB:-}" ]; then
  exec "$@"
fi
if ! command -v Xvfb >/dev/null 2>&1 || ! command -v xvfb-run >/dev/null 2>&1; then
  echo "skipped: the window tests need a display or Xvfb (Debian's xvfb package, with xvfb-run; scripts/bootstrap installs it)"
  exit 77
fi
number=$(mktemp)
# -noreset: by default the server resets when its last client leaves, and a window opened again
# at that moment (a test that closes its window and opens another) is refused.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$number" 2>/dev/null &
server=$!
i=0
while [ ! -s "$number" ] && [ $i -lt 200 ]; do
  sleep 0.05
  i=$((i + 1))
done
display=$(cat "$number")
rm -f "$number"
if [ -z "$display" ]; then
  kill "$server" 2>/dev/null
  echo "with-display: Xvfb did not start"
  exit 1
fi
status=0
DISPLAY=":$display" "$@" || status=$?
kill "$server" 2>/dev/null
wait "$server" 2>/dev/null
exit $status
