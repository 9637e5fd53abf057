#!/usr/bin/env bash
# Checks of gridcalc as installed software.
#
#   check_install.sh entry DESKTOP_FILE
#     desktop-file-validate passes on the entry with nothing to say, not even
#     a hint (a hint tells, for one, of a menu the entry would not show in).
#   check_install.sh package CPACK CPACK_CONFIG WORK_DIR VERSION
#     builds the Debian package with CPack into WORK_DIR, unpacks it into a
#     scratch root there with dpkg-deb -x and checks that what the desktop
#     entry names (Exec, Icon) is installed where the entry says, and that the
#     package depends on runtime packages only.
set -euo pipefail

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

need() {
    command -v "$1" >/dev/null || fail "$1 is missing (Debian package $2)"
}

# The value of KEY in the [Desktop Entry] group of FILE.
entry_value() {
    sed -n '/^\[Desktop Entry\]/,/^\[/{s/^'"$2"'=//p}' "$1" | head -n 1
}

check_entry() {
    need desktop-file-validate desktop-file-utils
    local report
    report=$(desktop-file-validate "$1" 2>&1) || fail "desktop-file-validate: $report"
    [[ -z $report ]] || fail "desktop-file-validate: $report"
    echo "desktop-file-validate passes on $1"
}

check_package() {
    local cpack=$1 config=$2 work=$3 version=$4
    need dpkg-deb dpkg
    need dpkg-shlibdeps dpkg-dev
    need file file
    rm -rf "$work"
    mkdir -p "$work"

    # 1. Build the package; CPack's log is shown only when it fails.
    "$cpack" --config "$config" -G DEB -B "$work" >"$work/cpack.log" 2>&1 ||
        { cat "$work/cpack.log"; fail "cpack failed"; }
    local deb
    deb="$work/gridcalc_${version}_$(dpkg --print-architecture).deb"
    [[ -f $deb ]] || fail "no $(basename "$deb"); cpack made: $(ls "$work")"
    echo "built $(basename "$deb")"

    # 2. Its control fields: the project's version, and dependencies on the
    #    runtime libraries the executable links, never on -dev packages.
    local field_version depends
    field_version=$(dpkg-deb -f "$deb" Version)
    [[ $field_version == "$version" ]] || fail "Version is '$field_version', not $version"
    depends=$(dpkg-deb -f "$deb" Depends)
    echo "Depends: $depends"
    [[ $depends == *libqt6widgets6* ]] || fail "Depends does not name libqt6widgets6"
    if grep -Eo '[a-z0-9.+-]+-dev\b' <<<"$depends"; then
        fail "Depends names a -dev package"
    fi

    # 3. Unpack into a scratch root and resolve the entry's Exec and Icon there.
    local root=$work/root
    dpkg-deb -x "$deb" "$root"
    local entry=$root/usr/share/applications/gridcalc.desktop
    [[ -f $entry ]] || fail "no usr/share/applications/gridcalc.desktop in the package"
    check_entry "$entry"

    local exec
    exec=$(entry_value "$entry" Exec)
    exec=${exec%% *}
    [[ -n $exec && $exec != */* ]] || fail "Exec '$exec' is not a command name"
    [[ -x $root/usr/bin/$exec ]] || fail "Exec=$exec: no executable usr/bin/$exec"
    file -b "$root/usr/bin/$exec" | grep -q '^ELF' || fail "usr/bin/$exec is no ELF executable"
    echo "Exec=$exec resolves to usr/bin/$exec"

    local icon_name icon
    icon_name=$(entry_value "$entry" Icon)
    [[ -n $icon_name && $icon_name != */* ]] || fail "Icon '$icon_name' is not a theme icon name"
    icon=$root/usr/share/icons/hicolor/scalable/apps/$icon_name.svg
    [[ -f $icon ]] || fail "Icon=$icon_name: no usr/share/icons/hicolor/scalable/apps/$icon_name.svg"
    grep -q '<svg' "$icon" || fail "$icon is no SVG"
    echo "Icon=$icon_name resolves to usr/share/icons/hicolor/scalable/apps/$icon_name.svg"
}

case ${1:-} in
entry) check_entry "$2" ;;
package) check_package "$2" "$3" "$4" "$5" ;;
*) fail "usage: $0 entry DESKTOP_FILE | package CPACK CPACK_CONFIG WORK_DIR VERSION" ;;
esac
