#!/usr/bin/env bash
# Installs the Debian packages the program and its tests need; only what is missing.
set -euo pipefail

packages=(
  cmake g++ make pkg-config
  qt6-base-dev qt6-base-dev-tools libqt6sql6-mysql libgl-dev
  # The tests switch the platform's accessibility bridge on, as a screen reader does.
  qt6-base-private-dev
  mariadb-server-core mariadb-client
  libxlsxwriter-dev libkainjow-mustache-dev libsodium-dev libmariadb-dev libgtest-dev libgmock-dev
  xvfb xauth poppler-utils python3-openpyxl fonts-dejavu-core
  # The scripts of India (Tamil, Devanagari, Telugu, Kannada, Malayalam,
  # Bengali, Gujarati, Gurmukhi, Oriya) that users type into names and
  # remarks, for the screens and the PDFs: Noto's UI cut, which keeps to the
  # line height of the Latin text beside it and leaves DejaVu the Latin font.
  fonts-noto-ui-core
)

missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then sudo="sudo"; else
    echo "These packages are missing and installing them needs root: ${missing[*]}" >&2
    exit 1
  fi
fi
echo "Installing: ${missing[*]}"
# Another package installation holding the package manager's lock is waited
# for (up to five minutes) rather than failing at once.
lock_wait=(-o DPkg::Lock::Timeout=300)
$sudo apt-get "${lock_wait[@]}" update -q
$sudo env DEBIAN_FRONTEND=noninteractive apt-get "${lock_wait[@]}" install -y -q --no-install-recommends "${missing[@]}"
