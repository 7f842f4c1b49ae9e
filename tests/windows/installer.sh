#!/usr/bin/env bash
# The installer under wine, in a wine prefix of its own, without a display:
# installed silently for all users and for the current user (the default without
# a switch), rokal.exe answers --version from where it was installed, the
# program's source archive and the licence text naming it, the Start-menu entry, the uninstaller in
# Apps & features and the "Open with" entries for .csv and .xlsx are there, .rokal
# project files are Rokal's own with its icon, and the silent uninstall leaves none
# of it behind. On a Windows older than 10 the installer
# refuses and installs nothing.
#   installer.sh WINE_RUN WINEPREFIX INSTALLER
# WINE_RUN is cmake/wine-run.sh; WINE64 and WINESERVER come from the caller.
set -euo pipefail
wine_run=$1 installer=$3
export WINEPREFIX=$2
user=$(id -un)
drive=$WINEPREFIX/drive_c
uninstall_key='Software\Microsoft\Windows\CurrentVersion\Uninstall\Rokal'
# The file types offered in "Open with": extension and the program's own type.
open_with=(".csv|Rokal.Schedule.csv" ".xlsx|Rokal.Schedule.xlsx")
# The program's own type: project files.
project_type='Software\Classes\Rokal.Project'

wine_run() { sh "$wine_run" "$@"; }
fail() { echo "$*" >&2; exit 1; }
registry_has() {  # ROOT KEY [VALUE]
    wine_run reg query "$1\\$2" ${3:+/v "$3"} >/dev/null 2>&1
}

# mode, program folder, Start menu, registry root
cases=(
    "AllUsers|$drive/Program Files/Rokal|$drive/ProgramData/Microsoft/Windows/Start Menu/Programs|HKLM"
    "CurrentUser|$drive/users/$user/AppData/Local/Programs/Rokal|$drive/users/$user/AppData/Roaming/Microsoft/Windows/Start Menu/Programs|HKCU"
)
for entry in "${cases[@]}"; do
    IFS='|' read -r mode folder menu root <<<"$entry"
    shortcut="$menu/嵌岩桩计算 Rokal.lnk"

    wine_run "$installer" /S "/$mode" || fail "$mode: the installer failed with $?"
    [ -f "$folder/rokal.exe" ] || fail "$mode: rokal.exe is not in $folder"
    # A Windows program ends its lines with CR LF.
    version=$(wine_run "$folder/rokal.exe" --version | tr -d '\r') ||
        fail "$mode: rokal.exe --version failed"
    [ "$version" = "rokal 1.2.2022.1228" ] || fail "$mode: rokal.exe --version says '$version'"
    [ -f "$shortcut" ] || fail "$mode: no Start-menu entry $shortcut"
    # The program's source goes with it, as its licence text says.
    listing=$(tar -tzf "$folder/source/rokal-source.tar.gz" 2>/dev/null) ||
        fail "$mode: no source archive in $folder/source"
    grep -q '^rokal-[0-9.]*/CMakeLists.txt$' <<<"$listing" ||
        fail "$mode: the source archive holds no CMakeLists.txt"
    grep -q 'source\\rokal-source.tar.gz' "$folder/COPYING.txt" ||
        fail "$mode: COPYING.txt does not say where the source is"
    registry_has "$root" "$uninstall_key" UninstallString || fail "$mode: not in Apps & features"
    for type in "${open_with[@]}"; do
        IFS='|' read -r ext progid <<<"$type"
        registry_has "$root" "Software\Classes\\$ext\OpenWithProgids" "$progid" ||
            fail "$mode: not offered to open $ext files"
        registry_has "$root" "Software\Classes\\$progid\shell\open\command" ||
            fail "$mode: $progid has no command"
        # "Open with" only: the default program of the files is left as it was.
        if wine_run reg query "$root\Software\Classes\\$ext" /ve 2>/dev/null | grep -q Rokal; then
            fail "$mode: the installer took over $ext files"
        fi
    done

    wine_run reg query "$root\Software\Classes\.rokal" /ve 2>/dev/null | grep -q 'Rokal\.Project' ||
        fail "$mode: .rokal files are not Rokal's own"
    wine_run reg query "$root\\$project_type\\DefaultIcon" /ve 2>/dev/null | grep -qi 'rokal\.exe,0' ||
        fail "$mode: .rokal files do not show the program's icon"
    registry_has "$root" "$project_type\\shell\\open\\command" || fail "$mode: .rokal has no command"

    wine_run "$folder/uninstall.exe" /S "/$mode" || fail "$mode: the uninstaller failed with $?"
    # The uninstaller runs on from a copy of itself and returns at once.
    for _ in $(seq 60); do
        [ -e "$folder" ] || break
        sleep 1
    done
    if [ -e "$folder" ]; then
        fail "$mode: the uninstaller left $(find "$folder" | head -n 20)"
    fi
    [ ! -e "$shortcut" ] || fail "$mode: the Start-menu entry is still there"
    for key in "$uninstall_key" 'Software\Classes\Applications\rokal.exe' "$project_type" \
        'Software\Classes\.rokal'; do
        if registry_has "$root" "$key"; then
            fail "$mode: $root\\$key is still there"
        fi
    done
    for type in "${open_with[@]}"; do
        IFS='|' read -r ext progid <<<"$type"
        if registry_has "$root" "Software\Classes\\$progid"; then
            fail "$mode: $root\\Software\\Classes\\$progid is still there"
        fi
        if registry_has "$root" "Software\Classes\\$ext\OpenWithProgids" "$progid"; then
            fail "$mode: still offered to open $ext files"
        fi
    done
    echo "$mode: installed, answered and uninstalled"
done

# Without a switch the installer installs for the current user alone: no
# administrator rights needed.
wine_run "$installer" /S || fail "default: the installer failed with $?"
IFS='|' read -r _ user_folder _ <<<"${cases[1]}"
[ -f "$user_folder/rokal.exe" ] || fail "default: rokal.exe is not in $user_folder"
[ ! -e "$drive/Program Files/Rokal" ] || fail "default: installed for all users"
wine_run "$user_folder/uninstall.exe" /S /CurrentUser || fail "default: the uninstaller failed"
for _ in $(seq 60); do
    [ -e "$user_folder" ] || break
    sleep 1
done
echo "default: installed for the current user"

# Windows 7, as wine reports it to the installer alone: refused, nothing installed.
old_windows="HKCU\\Software\\Wine\\AppDefaults\\$(basename "$installer")"
wine_run reg add "$old_windows" /v Version /d win7 /f >/dev/null
status=0
wine_run "$installer" /S /AllUsers || status=$?
wine_run reg delete "$old_windows" /f >/dev/null
[ "$status" -ne 0 ] || fail "the installer did not refuse Windows 7"
[ ! -e "$drive/Program Files/Rokal" ] || fail "the installer refused Windows 7 but installed"
echo "Windows 7: refused"
