#!/bin/sh
# Runs a window test with a display: the one there is, else a private Xvfb (Mesa's software GL).
# Without either it exits 77, which CTest reports as skipped, after saying why.
case " $* " in *" --gtest_list_tests "*) exec "$@" ;; esac
if [ -n "${DISPLAY:-}" ] && [ -z "${PACTUM_FORCE_XVFB:-}" ]; then
  exec "$@"
fi
if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "skipped: the window tests need a display or xvfb-run (Debian's xvfb package; scripts/bootstrap installs it)"
  exit 77
fi
# A display number of this run's own (xvfb-run -a races when tests start together).
n=$(( 200 + $$ % 700 ))
exec xvfb-run -n "$n" -s "-screen 0 1280x1024x24 -nolisten tcp" "$@"
