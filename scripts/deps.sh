# Sourced by the play and test scripts: installs the Debian packages named in
# "$@" that are missing, as root or through sudo, or stops saying which and
# how to install them.
need_packages() {
  local missing=()
  local p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Missing Debian packages: ${missing[*]}" >&2
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null 2>&1; then
      echo "error: installing them needs root, and sudo is not available. As root, run:" >&2
      echo "  apt-get install ${missing[*]}" >&2
      exit 1
    fi
    # Without a terminal sudo can only fail to ask for the password.
    if ! sudo -n true 2>/dev/null && ! { : </dev/tty; } 2>/dev/null; then
      echo "error: installing them needs root, or a terminal for sudo to ask for the password. Run:" >&2
      echo "  sudo apt-get install ${missing[*]}" >&2
      exit 1
    fi
    sudo=(sudo)
  fi
  echo "Installing them with ${sudo[*]:+sudo }apt-get ..." >&2
  if ! { "${sudo[@]}" apt-get update -qq &&
         "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"; } >&2; then
    echo "error: could not install: ${missing[*]}" >&2
    echo "Install them by hand (${sudo[*]:+sudo }apt-get install ${missing[*]}) and run this again." >&2
    exit 1
  fi
}

# libxkbcommon-dev only so that Qt's CMake files find what they look for.
BUILD_PACKAGES=(g++ cmake make qt6-base-dev libgl-dev libxcb1-dev libxkbcommon-dev fonts-lato libfontconfig-dev)
# Qt's platform plugin for Wayland desktops.
RUN_PACKAGES=(qt6-wayland)
# Real display servers for the tests that start the program itself.
TEST_PACKAGES=(libgtest-dev xvfb weston)
