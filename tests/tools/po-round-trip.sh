#!/bin/sh
# Extracts the scripts in a folder to a template, lets gettext copy each text as its own
# translation, and prints every entry as gettext reads it back: "context=text|".
# usage: po-round-trip.sh PACTUM_DIALOGUE FOLDER WORK_FILE
set -e
dialogue=$1
cd "$2"
"$dialogue" extract *.yarn -o "$3" >/dev/null
msgen "$3" | msgexec -i - sh -c '[ -z "$MSGEXEC_MSGCTXT" ] || printf "%s=%s|\n" "$MSGEXEC_MSGCTXT" "$(cat)"'
