#!/usr/bin/env bash
# The Debian package of a build: made with CPack (as scripts/package makes it), it holds what it must,
# depends on the shared libraries its programs use, and, unpacked into a scratch root (dpkg -x), runs:
# lumio --version and check, its helper programs from libexec, every man page renders without a
# warning, and bash completes lumio's commands, options and files. As root in CI (CI set) it is also
# installed with dpkg -i, tried, and removed again.
# Run as: bash package_test.sh BUILD_DIR DATA_DIR WORK_DIR
set -u
build="$1"
data="$2"
work="$3"
rm -rf "$work" && mkdir -p "$work"
failures=0
checks=0

check() {
  local name="$1"
  shift
  checks=$((checks + 1))
  if ! "$@" >"$work/output" 2>&1; then
    echo "FAIL $name"
    sed 's/^/    /' "$work/output" | head -20
    failures=$((failures + 1))
  fi
}
# expect_run NAME EXIT PATTERN COMMAND...: the command's exit code, and its output (standard output and
# error) matches the extended regular expression.
expect_run() {
  local name="$1" want_exit="$2" pattern="$3"
  shift 3
  local output status
  output="$("$@" 2>&1)"
  status=$?
  checks=$((checks + 1))
  if [ "$status" -ne "$want_exit" ] || ! printf '%s\n' "$output" | grep -Eq -- "$pattern"; then
    echo "FAIL $name: exit $status (expected $want_exit), output:"
    printf '%s\n' "$output" | sed 's/^/    /' | head -20
    failures=$((failures + 1))
  fi
}
matches() { local name="$1" pattern="$2"; shift 2; expect_run "$name" 0 "$pattern" "$@"; }

for tool in cpack dpkg-deb dpkg-shlibdeps man; do
  command -v "$tool" >/dev/null || { echo "FAIL $tool is not installed (scripts/setup installs it)"; exit 1; }
done

version="$(sed -n 's/^CPACK_PACKAGE_VERSION:[A-Z]*=//p' "$build/CMakeCache.txt")"
[ -n "$version" ] || version="$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")"
deb="$work/lumio_${version}_$(dpkg --print-architecture).deb"
check "cpack makes $(basename "$deb")" cpack --config "$build/CPackConfig.cmake" -B "$work"
check "the package is there" test -f "$deb"
[ -f "$deb" ] || { echo "$((checks - failures)) passed, $failures failed"; exit 1; }

# What it holds: the programs, the helpers, the desktop files, man pages and completion; nothing else.
dpkg-deb --contents "$deb" | awk '{ print $6 }' | grep -v '/$' | sed 's|^\./||' | sort >"$work/contents"
cat >"$work/expected" <<'LIST'
usr/bin/lumio
usr/bin/lumio-board-sim
usr/bin/lumio-editor
usr/bin/lumio-editor-classic
usr/libexec/lumio/lumio-device
usr/libexec/lumio/lumio-pdf
usr/share/applications/lumio-editor-classic.desktop
usr/share/applications/lumio-editor.desktop
usr/share/bash-completion/completions/lumio
usr/share/icons/hicolor/scalable/apps/lumio-editor.svg
usr/share/icons/hicolor/scalable/mimetypes/application-x-lumio-program.svg
usr/share/man/man1/lumio-board-sim.1.gz
usr/share/man/man1/lumio-editor-classic.1.gz
usr/share/man/man1/lumio-editor.1.gz
usr/share/man/man1/lumio.1.gz
usr/share/mime/packages/lumio-zt5.xml
LIST
check "the package's files" diff "$work/expected" "$work/contents"
# Dependencies from the shared libraries, and the plugins the windows load.
for dependency in libc6 libstdc\\+\\+6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6network6 libqt6serialport6 qt6-qpa-plugins; do
  matches "depends on $dependency" "^ Depends:.*$dependency" dpkg-deb --info "$deb"
done
matches "package name and version" "^ Version: $version\$" dpkg-deb --info "$deb"
check "programs are stripped" bash -c "dpkg-deb --fsys-tarfile '$deb' | tar -xO ./usr/bin/lumio > '$work/lumio.bin' && readelf -S '$work/lumio.bin' > '$work/sections' && ! grep -q debug_info '$work/sections'"

# Unpacked into a scratch root, the programs run from there.
root="$work/root"
check "dpkg -x" dpkg -x "$deb" "$root"
lumio="$root/usr/bin/lumio"
matches "lumio --version" "^lumio $version\$" "$lumio" --version
matches "lumio check" 'main program: 5 statements' "$lumio" check "$data/open/mixed.zt5"
matches "lumio relay --dry-run" '^55 01 12 00 00 00 01 69$' "$lumio" relay close 1 --dry-run
# The device commands reach lumio-device in libexec/lumio: it answers the missing link with a usage error.
expect_run "lumio-device from libexec" 2 'say where the board is' "$lumio" clock
check "lumio pdf from libexec" "$lumio" pdf "$data/open/three.hs5" -o "$work/three.pdf"
check "the PDF is written" test -s "$work/three.pdf"
matches "lumio-board-sim" 'usage: lumio-board-sim' "$root/usr/bin/lumio-board-sim" --help

# Each man page renders, without a warning, and names its program.
for page in "$root"/usr/share/man/man1/*.1.gz; do
  name="$(basename "$page" .1.gz)"
  check "man page $name renders without warnings" bash -c "LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l '$page' 2>&1 >/dev/null | (! grep .)"
  matches "man page $name" "^ +$name " env LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$page"
done
# Every command lumio --help lists has its entry in lumio's man page.
man_text="$(LC_ALL=C.UTF-8 MANWIDTH=200 man -l "$root/usr/share/man/man1/lumio.1.gz" 2>/dev/null)"
for command in $("$lumio" --help | sed -n 's/^  lumio \([a-z]*\) .*/\1/p'); do
  # lock and unlock share one entry ("lock | unlock").
  entry="$command"
  case "$command" in lock|unlock) entry="lock \\| unlock" ;; esac
  check "man page describes lumio $command" grep -Eq "^ +(\\| )?$entry( |\$)" <<<"$man_text"
done

# bash completion: the commands, an option's values, the relay operations, program files.
mkdir -p "$work/files/sub" && touch "$work/files/a.zt5" "$work/files/b.hs5" "$work/files/c.txt" "$work/files/d.csv"
complete_lumio() {
  (cd "$work/files" && bash -c 'source "$1"; shift; COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); _lumio
                                 printf "%s\n" "${COMPREPLY[@]}" | sort | tr "\n" " "' _ \
    "$root/usr/share/bash-completion/completions/lumio" "$@")
}
expect_completion() {
  local name="$1" want="$2"
  shift 2
  checks=$((checks + 1))
  local got
  got="$(complete_lumio "$@")"
  if [ "$got" != "$want" ]; then
    echo "FAIL completion $name: got '$got', expected '$want'"
    failures=$((failures + 1))
  fi
}
expect_completion "commands" "check " lumio ch
expect_completion "relay operations" "sequence-close sequence-open set " lumio relay se
expect_completion "option values" "all function main thread " lumio list a.zt5 --store ""
expect_completion "program files" "a.zt5 b.hs5 sub " lumio check ""
expect_completion "options" "--verify " lumio write a.zt5 --v
expect_completion "scan options" "--serial " lumio scan --se
expect_completion "write report" "d.csv sub " lumio write a.zt5 --report ""

# Installed for real, as root in CI only: then removed again.
if [ "$(id -u)" = 0 ] && [ -n "${CI:-}" ]; then
  check "dpkg -i" dpkg -i "$deb"
  matches "installed lumio --version" "^lumio $version\$" /usr/bin/lumio --version
  matches "installed lumio check" 'main program: 5 statements' /usr/bin/lumio check "$data/open/mixed.zt5"
  check "dpkg -r" dpkg -r lumio
  check "removed" test ! -e /usr/bin/lumio
fi

echo "$((checks - failures)) passed, $failures failed"
[ "$failures" -eq 0 ]
