# What the install scripts share, sourced by them: Debian packages installed when missing
# (through sudo when not root), and the deb-src entry `apt-get source` needs.
#   install_packages NAME...   installs those of NAME... that are missing
#   ensure_deb_src             adds source entries for the archive of the binary packages

apt_sudo=""
[ "$(id -u)" -eq 0 ] || apt_sudo="sudo"

install_packages() {
  local missing=() p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  ((${#missing[@]})) || return 0
  echo "installing: ${missing[*]}" >&2
  $apt_sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $apt_sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

ensure_deb_src() {
  local list=/etc/apt/sources.list.d/foodstall-deb-src.sources
  [ -f "$list" ] && return 0
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources | $apt_sudo tee "$list" > /dev/null
  elif [ -f /etc/apt/sources.list ]; then
    list=/etc/apt/sources.list.d/foodstall-deb-src.list
    [ -f "$list" ] && return 0
    grep -E '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' | $apt_sudo tee "$list" > /dev/null
  else
    echo "no Debian archive configured for apt" >&2
    exit 1
  fi
  $apt_sudo apt-get update -qq
}
