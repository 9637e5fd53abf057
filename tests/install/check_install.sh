#!/usr/bin/env bash
# Checks of gridcalc as installed software.
#
#   check_install.sh entry DESKTOP_FILE
#     desktop-file-validate passes on the entry with nothing to say, not even
#     a hint (a hint tells, for one, of a menu the entry would not show in).
#   check_install.sh package CPACK CPACK_CONFIG WORK_DIR VERSION README
#     builds the Debian package with CPack into WORK_DIR, unpacks it into a
#     scratch root there with dpkg-deb -x and checks it as a distribution
#     would: what the desktop entry names (Exec, Icon) is installed where the
#     entry says; the package depends on runtime packages only; the copyright,
#     changelog, manual page and AppStream metadata are there, well formed and
#     of VERSION; lintian finds no error, and every warning it gives is
#     named in README with its reason.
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
    local cpack=$1 config=$2 work=$3 version=$4 readme=$5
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
    local entries=("$root"/usr/share/applications/*.desktop)
    [[ ${#entries[@]} -eq 1 && -f ${entries[0]} ]] ||
        fail "not one desktop entry in usr/share/applications: ${entries[*]}"
    local entry=${entries[0]}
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

    check_documents "$root" "$version" "$readme"
    check_metainfo "$root" "$entry" "$version"
    check_lintian "$deb" "$readme"
}

# The copyright file in the machine-readable format, the changelog whose
# latest entry is VERSION, and a manual page that man renders without a
# warning and that names every key of the README's key table.
check_documents() {
    local root=$1 version=$2 readme=$3
    need dpkg-parsechangelog dpkg-dev
    need man man-db
    local doc=$root/usr/share/doc/gridcalc
    [[ -f $doc/copyright ]] || fail "no usr/share/doc/gridcalc/copyright"
    head -n 1 "$doc/copyright" |
        grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
        fail "copyright does not start with the machine-readable Format line"
    grep -q '^License: ' "$doc/copyright" || fail "copyright names no licence"

    [[ -f $doc/changelog.gz ]] || fail "no usr/share/doc/gridcalc/changelog.gz"
    local changelog_version
    changelog_version=$(gzip -dc "$doc/changelog.gz" | dpkg-parsechangelog -l - -S Version)
    [[ $changelog_version == "$version" ]] ||
        fail "the changelog's latest entry is $changelog_version, not $version"
    echo "changelog.gz: latest entry $changelog_version"

    local page=$root/usr/share/man/man1/gridcalc.1.gz rendered warnings
    [[ -f $page ]] || fail "no usr/share/man/man1/gridcalc.1.gz"
    rendered=$(MANWIDTH=80 man --warnings -l "$page" 2>"$root/../man.err") ||
        fail "man cannot render gridcalc.1.gz: $(cat "$root/../man.err")"
    warnings=$(cat "$root/../man.err")
    [[ -z $warnings ]] || fail "man warns on gridcalc.1.gz: $warnings"
    [[ $rendered == *"gridcalc $version"* ]] || fail "the manual page is not of version $version"
    # The key table: rows "| key | what it does |" between "### Keys" and the
    # next heading; a row may name two keys, "Tab, Shift+Tab".
    local keys key
    keys=$(sed -n '/^### Keys/,/^#/{/^| [^-]/p}' "$readme" | tail -n +2 |
        cut -d'|' -f2 | tr ',' '\n' | sed 's/^ *//; s/ *$//')
    [[ -n $keys ]] || fail "no key table in $readme"
    while read -r key; do
        grep -qF -- "$key" <<<"$rendered" || fail "the manual page does not name the key '$key'"
    done <<<"$keys"
    echo "gridcalc.1.gz renders without warnings and names the keys: $(tr '\n' ' ' <<<"$keys")"
}

# The AppStream metadata: valid with no warning, named for the desktop entry's
# id, and of VERSION.
check_metainfo() {
    local root=$1 entry=$2 version=$3
    need appstreamcli appstream
    local id
    id=$(basename "$entry" .desktop)
    local metainfo=$root/usr/share/metainfo/$id.metainfo.xml
    [[ -f $metainfo ]] || fail "no usr/share/metainfo/$id.metainfo.xml for the entry $id.desktop"
    grep -q "<id>$id</id>" "$metainfo" || fail "$id.metainfo.xml does not have the id $id"
    grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
        fail "$id.metainfo.xml does not launch $id.desktop"
    local report
    report=$(appstreamcli validate-tree --no-net "$root" 2>&1) ||
        fail "appstreamcli validate-tree: $report"
    if grep -E '^(E|W):' <<<"$report"; then
        fail "appstreamcli validate-tree: $report"
    fi
    report=$(appstreamcli validate --no-net "$metainfo" 2>&1) ||
        fail "appstreamcli validate: $report"
    if grep -E '^(E|W):' <<<"$report"; then
        fail "appstreamcli validate: $report"
    fi
    local release
    release=$(grep -o '<release version="[^"]*"' "$metainfo" | head -n 1 | cut -d'"' -f2)
    [[ $release == "$version" ]] || fail "the latest AppStream release is $release, not $version"
    echo "$id.metainfo.xml validates with no warning; latest release $release"
}

# lintian: no error, and each warning's tag written in the README.
check_lintian() {
    local deb=$1 readme=$2
    need lintian lintian
    local report tag
    report=$(lintian "$deb" 2>&1 | grep -v '^running with root privileges') || true
    echo "lintian: ${report:-no errors, no warnings}"
    if grep -q '^E:' <<<"$report"; then
        fail "lintian reports errors"
    fi
    for tag in $(sed -n 's/^W: [^ ]* \([a-z0-9-]*\).*/\1/p' <<<"$report"); do
        grep -qF -- "$tag" "$readme" || fail "lintian warns $tag; the README does not say why"
    done
}

case ${1:-} in
entry) check_entry "$2" ;;
package) check_package "$2" "$3" "$4" "$5" "$6" ;;
*) fail "usage: $0 entry DESKTOP_FILE | package CPACK CPACK_CONFIG WORK_DIR VERSION README" ;;
esac
