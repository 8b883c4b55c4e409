#!/usr/bin/env bash
# lumio runs its file commands without Qt; the device commands run in lumio-device (no Qt Gui), pdf in
# lumio-pdf, both found beside lumio or in the installation's libexec/lumio, never on PATH.
set -u
source "$(dirname "$0")/lib.sh"

folder="$(dirname "$lumio")"
if command -v ldd >/dev/null; then
  expect_run "lumio loads no Qt" 1 '' bash -c "ldd '$lumio' | grep -i 'libQt'"
  if [ -x "$folder/lumio-device" ]; then
    expect_run "lumio-device loads Qt Core" 0 'libQt6Core' ldd "$folder/lumio-device"
    expect_run "lumio-device loads no Qt Gui" 1 '' bash -c "ldd '$folder/lumio-device' | grep -E 'libQt6(Gui|Widgets)'"
  fi
fi

# A lumio without its helpers still runs the file commands; the others say what is missing.
mkdir -p "$work/alone/bin"
cp "$lumio" "$work/alone/bin/lumio"
expect_run "file command alone" 0 'main program: 5 statements' "$work/alone/bin/lumio" check "$data/open/mixed.zt5"
# (A build without the device link, as the Windows one, has no lumio-device to miss.)
if [ -x "$folder/lumio-device" ]; then
  expect_run "device command without lumio-device" 1 'lumio: clock: lumio-device is missing' \
    "$work/alone/bin/lumio" clock --tcp 127.0.0.1:1
  # PATH never supplies a helper.
  mkdir -p "$work/path"
  printf '#!/bin/sh\necho impostor\n' >"$work/path/lumio-device"
  chmod +x "$work/path/lumio-device"
  expect_run "not from PATH" 1 'lumio-device is missing' env PATH="$work/path:$PATH" "$work/alone/bin/lumio" info --tcp 127.0.0.1:1
  # Installed: the helpers in libexec/lumio beside bin.
  mkdir -p "$work/alone/libexec/lumio"
  cp "$folder/lumio-device" "$work/alone/libexec/lumio/"
  expect_run "helper from libexec" 2 'say where the board is' "$work/alone/bin/lumio" clock
fi
finish
