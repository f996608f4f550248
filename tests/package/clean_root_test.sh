#!/usr/bin/env bash
# Installs the package into a fresh Debian 12 root and uses it there as a user would:
#   clean_root_test.sh SOURCE_DIR WORK_DIR      (WORK_DIR holds the movira_*.deb)
# The root is made by debootstrap from the mirror apt uses here, with Xvfb added, and kept
# as WORK_DIR/bookworm-root.tar for the next run; the downloaded packages are kept in
# WORK_DIR/apt-archives. As the user "ann", under Xvfb, the program's first start makes
# ~/.local/share/movira with config.ini; ann writes a billed number into tariffs.ini (by
# hand, as the read-me says), and the next start, with a billed pppd link up, charges a
# minute and makes archive.ini. None of the three may appear anywhere under /usr. Purging
# the package must leave ann's files alone.
# Runs as root (through sudo -n when not), in private mount and process namespaces, so no
# mount and no process outlives it however it ends.
set -euo pipefail

source_dir=$(cd "${1:?usage: clean_root_test.sh SOURCE_DIR WORK_DIR}" && pwd)
work=$(cd "${2:?usage: clean_root_test.sh SOURCE_DIR WORK_DIR}" && pwd)

if [ "$(id -u)" -ne 0 ]; then
  exec sudo -n bash "$0" "$source_dir" "$work"
fi
if [ -z "${MOVIRA_CLEAN_ROOT_NAMESPACE:-}" ]; then
  exec unshare --mount --propagation private --pid --fork --kill-child \
    env MOVIRA_CLEAN_ROOT_NAMESPACE=1 bash "$0" "$source_dir" "$work"
fi

debs=("$work"/movira_*_*.deb)
if [ ! -f "${debs[0]}" ]; then
  echo "clean root: no movira_*.deb in $work (build_deb.sh first)" >&2
  exit 1
fi
deb=${debs[0]}

# The mirror apt on this machine takes bookworm from, so the root's packages match.
mirror=$(apt-get indextargets --format '$(REPO_URI) $(RELEASE) $(COMPONENT)' \
  'Created-By: Packages' 2>/dev/null | awk '$2 == "bookworm" && $3 == "main" { print $1; exit }')
mirror=${mirror:-http://deb.debian.org/debian/}

cache=$work/bookworm-root.tar
archives=$work/apt-archives
mkdir -p "$archives/partial"
# A run killed outright leaves its root folder, though never a mount: take it away.
rm -rf --one-file-system "$work"/root.*
root=$(mktemp -d "$work/root.XXXXXX")
cleanup() {
  # The namespaces drop every mount and process at the end anyway; this is the tidy way.
  grep -o " $root[^ ]*" /proc/self/mounts | sort -r | while read -r target; do
    umount -l "$target" 2>/dev/null || true
  done
  rm -rf --one-file-system "$root"
}
trap cleanup EXIT

in_root() { chroot "$root" "$@"; }
# apt-get in the root, its chatter in a log shown only when it fails.
apt_log=$work/clean_root_apt.log
: >"$apt_log"
apt_in_root() {
  DEBIAN_FRONTEND=noninteractive in_root apt-get -y -qq -o APT::Sandbox::User=root "$@" \
    >>"$apt_log" 2>&1 || { tail -n 30 "$apt_log" >&2; return 1; }
}
# A command run as ann, in a bare login-like environment; a simple command, so that "&"
# gives the pid of the program itself (chroot and env exec it).
as_ann=(chroot --userspec=ann:ann "$root" env -i HOME=/home/ann PATH=/usr/bin:/bin LANG=C.UTF-8
  XDG_RUNTIME_DIR=/tmp/runtime-ann)
mount_root() {
  mount -t proc proc "$root/proc"
  mount -t devpts -o newinstance,ptmxmode=0666 devpts "$root/dev/pts"
  mount --bind "$archives" "$root/var/cache/apt/archives"
  cp /etc/resolv.conf "$root/etc/resolv.conf" 2>/dev/null || true
}

if [ ! -s "$cache" ]; then
  echo "clean root: debootstrap bookworm from $mirror"
  debootstrap --variant=minbase --cache-dir="$archives" bookworm "$root" "$mirror" \
    >"$work/debootstrap.log" 2>&1 || { tail -n 30 "$work/debootstrap.log" >&2; exit 1; }
  mount_root
  apt_in_root install --no-install-recommends xvfb xauth
  umount "$root/var/cache/apt/archives" "$root/dev/pts" "$root/proc"
  tar -C "$root" -cf "$cache.new" . && mv -f "$cache.new" "$cache"
else
  tar -C "$root" -xf "$cache"
  mount_root
fi
[ -d "$root/proc/self" ] || mount_root
chmod 755 "$root"  # made by mktemp as root's alone; the user needs to pass through it

apt_in_root update
cp "$deb" "$root/tmp/"
apt_in_root install --no-install-recommends "./tmp/$(basename "$deb")"
in_root useradd --create-home --shell /bin/sh ann
ann=$(in_root id -u ann):$(in_root id -g ann)

failures=0
check() {  # check DESCRIPTION COMMAND...
  if "${@:2}"; then :; else echo "FAILED: $1"; failures=$((failures + 1)); fi
}
# Ends the test here when a check has failed, with what the program said.
stop_on_failure() {
  [ $failures -eq 0 ] && return 0
  echo "The program's output:"; cat "$work/clean_root_program.log"
  exit 1
}

files=$root/home/ann/.local/share/movira
install -d -m 700 -o "${ann%:*}" -g "${ann#*:}" "$root/tmp/runtime-ann"
# The X server takes the first free display: the chroot has a /tmp of its own, but the
# abstract sockets of X are the machine's, shared with any other X server running here.
display_file=$root/tmp/x-display
"${as_ann[@]}" Xvfb -displayfd 3 -nolisten tcp 3>"$display_file" >/dev/null 2>&1 &
for _ in $(seq 600); do [ -s "$display_file" ] && break; sleep 0.1; done
[ -s "$display_file" ] || { echo "clean root: Xvfb did not start in 60 s" >&2; exit 1; }
display=:$(head -n1 "$display_file")

# run_until PATTERN: starts the program as ann, waits up to 60 s for a file that matches
# PATTERN, then ends it as a session end would, with SIGTERM, and waits for it to end.
run_until() {
  "${as_ann[@]}" DISPLAY="$display" /usr/bin/movira /minsize >>"$work/clean_root_program.log" \
    2>&1 &
  local program=$!
  for _ in $(seq 600); do compgen -G "$1" >/dev/null && break; sleep 0.1; done
  kill -TERM "$program" 2>/dev/null || true
  wait "$program" || true
}

# The first start: up once its single-instance socket is (named after the data folder's lock
# file), and config.ini saved as it ends.
: >"$work/clean_root_program.log"
run_until "$root/tmp/runtime-ann/movira-*.socket"
check "first start makes ~/.local/share/movira/config.ini" test -f "$files/config.ini"
check "the folder is ann's own, 0700" \
  test "$(stat -c '%u:%g %a' "$files" 2>/dev/null)" = "$ann 700"
stop_on_failure

# A billed number, and a pppd link up that dials it.
install -m 600 -o "${ann%:*}" -g "${ann#*:}" "$source_dir/tests/fixtures/e2e/tariffs.ini" \
  "$files/tariffs.ini"
cp -r "$source_dir/tests/fixtures/e2e/dialup/etc/." "$root/etc/"
mkdir -p "$root/sys/class/net"
cp -r "$source_dir/tests/fixtures/e2e/dialup/sys/class/net/ppp0" "$root/sys/class/net/"
# A process whose command line reads "pppd ... call provider", as long as the test needs it.
chroot "$root" bash -c 'exec -a pppd bash -s call provider' <<<'sleep 600' &
pppd=$!
echo "$pppd" >"$root/run/ppp0.pid"
run_until "$files/archive.ini"
kill "$pppd" 2>/dev/null || true
check "a charged minute makes archive.ini beside them" test -f "$files/archive.ini"
check "config.ini holds the charged minute" grep -q '1[.,]5' "$files/config.ini"

for name in config.ini tariffs.ini archive.ini; do
  check "no $name under /usr" test -z "$(find "$root/usr" -name "$name" -print -quit)"
done

apt_in_root purge movira
check "the package is gone" test ! -e "$root/usr/bin/movira"
for name in config.ini tariffs.ini archive.ini; do
  check "purging keeps ann's $name" test -f "$files/$name"
done

stop_on_failure
echo "clean root: all checks passed"
