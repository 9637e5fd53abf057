#!/usr/bin/env bash
# The README's examples of converting without a window, run as they stand:
#
#   check_conversion_guide.sh README GRIDCALC
#
# The console block of the section "Converting without a window" is read
# line by line: a line starting "$ " is a command, the lines after it up to
# the next command what it prints (standard output and error together, a
# CSV's CR LF read as LF). The commands run in turn in one fresh folder,
# with no display, gridcalc found on the PATH.
set -euo pipefail

readme=$1
gridcalc=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -m 700 "$work/runtime" "$work/run"

commands=()
outputs=()
in_section=false
in_block=false
while IFS= read -r line; do
    if [[ $line == "### Converting without a window" ]]; then
        in_section=true
    elif $in_section && [[ $line == "### "* ]]; then
        break
    elif $in_section && [[ $line == '```console' ]]; then
        in_block=true
    elif $in_block && [[ $line == '```' ]]; then
        in_block=false
    elif $in_block && [[ $line == '$ '* ]]; then
        commands+=("${line#'$ '}")
        outputs+=("")
    elif $in_block; then
        last=$((${#outputs[@]} - 1))
        outputs[last]+="$line"$'\n'
    fi
done <"$readme"
[[ ${#commands[@]} -gt 0 ]] || { echo "FAIL no examples found in $readme"; exit 1; }

failures=0
for i in "${!commands[@]}"; do
    got=$(cd "$work/run" && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM \
        XDG_RUNTIME_DIR="$work/runtime" PATH="$(dirname "$gridcalc"):$PATH" \
        bash -c "${commands[i]}" 2>&1 | tr -d '\r'; echo x)
    got=${got%x}
    if [[ $got == "${outputs[i]}" ]]; then
        echo "ok   \$ ${commands[i]}"
    else
        echo "FAIL \$ ${commands[i]}"
        echo "  printed:"; printf '%s' "$got" | sed 's/^/    /'
        echo "  the README shows:"; printf '%s' "${outputs[i]}" | sed 's/^/    /'
        failures=$((failures + 1))
    fi
done
[[ $failures -eq 0 ]]
