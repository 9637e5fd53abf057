#!/usr/bin/env bash
# The command line of the gridcalc executable, run as a user runs it:
#
#   check_command_line.sh GRIDCALC VERSION
#
# Each row runs GRIDCALC with no display in its environment (no DISPLAY, no
# WAYLAND_DISPLAY), plus the row's own variables, and checks the exit
# status and what it printed on standard output and standard error. None of
# these starts a window, so the test never waits on one.
set -euo pipefail

gridcalc=$1
version=$2
failures=0

# name | variables | arguments | status | standard output has | standard error is
rows=(
    "--help prints the usage||--help|0|Usage: |"
    "-h is --help||-h|0|--version|"
    "--help needs no display|QT_QPA_PLATFORM=xcb|--help|0|Usage: |"
    "--version prints name and version||--version|0|gridcalc $version|"
    "-v is --version||-v|0|gridcalc $version|"
    "--help after Qt's options|QT_QPA_PLATFORM=xcb|-platform xcb --help|0|Usage: |"
    "no display: one line, status 1|||1||gridcalc: needs a graphical display, but neither DISPLAY nor WAYLAND_DISPLAY is set; start it in a desktop session or under Xvfb"
    "xcb without DISPLAY|QT_QPA_PLATFORM=xcb WAYLAND_DISPLAY=wayland-0||1||gridcalc: needs a graphical display, but DISPLAY is not set; start it in a desktop session or under Xvfb"
    "-platform xcb without DISPLAY|QT_QPA_PLATFORM=offscreen|-platform xcb|1||gridcalc: needs a graphical display, but DISPLAY is not set; start it in a desktop session or under Xvfb"
    "DISPLAY naming no X server|DISPLAY=:9173||1||gridcalc: needs a graphical display, but no X server answers at :9173 and WAYLAND_DISPLAY is not set; start it in a desktop session or under Xvfb"
    "-display naming no X server|QT_QPA_PLATFORM=xcb|-display :9173|1||gridcalc: needs a graphical display, but no X server answers at :9173; start it in a desktop session or under Xvfb"
    "an unknown option|QT_QPA_PLATFORM=offscreen|--frobnicate|1||gridcalc: Unknown option 'frobnicate'.
Try 'gridcalc --help'."
    "two files|QT_QPA_PLATFORM=offscreen|-platform offscreen a.csv b.csv|1||gridcalc: unexpected argument 'b.csv': gridcalc opens one file.
Try 'gridcalc --help'."
    "--help names the file|QT_QPA_PLATFORM=offscreen|--help|0|[FILE]|"
    "--help shows the conversion||--help|0|--convert-to <FORMAT>|"
    "--help with --convert-to is the help||--convert-to csv --help|0|--outdir <DIR>|"
    "--help names the files it opens|QT_QPA_PLATFORM=offscreen|--help|0|The file to open (CSV, .xlsx or .ods)|"
)

for row in "${rows[@]}"; do
    IFS='|' read -r -d '' name variables arguments status out err <<<"$row" || true
    err=${err%$'\n'}
    set +e
    # shellcheck disable=SC2086 # the row's variables and arguments are words
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR=/tmp $variables \
        "$gridcalc" $arguments >stdout.txt 2>stderr.txt
    got=$?
    set -e
    # Qt's own notes (a missing XDG_RUNTIME_DIR and the like) are not ours.
    got_err=$(grep -v '^QStandardPaths:' stderr.txt || true)
    problem=""
    [[ $got == "$status" ]] || problem+=" status $got, not $status;"
    [[ -z $out ]] || grep -qF -- "$out" stdout.txt || problem+=" no '$out' on standard output;"
    [[ $got_err == "$err" ]] || problem+=" standard error '$got_err', not '$err';"
    if [[ -n $problem ]]; then
        echo "FAIL $name ($arguments):$problem"
        failures=$((failures + 1))
    else
        echo "ok   $name ($arguments)"
    fi
done
[[ $failures -eq 0 ]]
