#!/usr/bin/env bash
# Builds the Debian binary package from this checkout, checks it with lintian (an error
# fails the build), and copies movira_<version>_<arch>.deb into the project folder.
#   packaging/build_deb.sh [WORK_FOLDER]     (default: build/deb)
# The sources are copied into WORK_FOLDER first, with packaging/debian as their debian/,
# so the checkout gets no debian/ folder and dpkg-buildpackage writes nothing beside it.
set -euo pipefail

project=$(cd "$(dirname "$0")/.." && pwd)
work=${1:-$project/build/deb}
mkdir -p "$work"
work=$(cd "$work" && pwd)

version=$(dpkg-parsechangelog -l "$project/packaging/debian/changelog" -S Version)
cmake_version=$(sed -n 's/^project(movira VERSION \([0-9.]*\).*/\1/p' "$project/CMakeLists.txt")
if [ "$version" != "$cmake_version" ]; then
  echo "build_deb: packaging/debian/changelog says $version, CMakeLists.txt $cmake_version" >&2
  exit 1
fi

tree=$work/movira-$version
rm -rf "$tree" "$work"/movira_*
mkdir -p "$tree"
# The files of the checkout as they are now, edits included; build folders stay out.
if git -C "$project" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  git -C "$project" ls-files -z --cached --others --exclude-standard |
    (cd "$project" && xargs -0 sh -c 'for f; do [ -e "$f" ] && printf "%s\0" "$f"; done' sh) |
    tar -C "$project" --null -T - -cf - | tar -C "$tree" -xf -
else
  tar -C "$project" --exclude='./build*' --exclude='./movira_*.deb' -cf - . | tar -C "$tree" -xf -
fi
cp -r "$project/packaging/debian" "$tree/debian"

jobs=${JOBS:-$(nproc)}
(cd "$tree" && DEB_BUILD_OPTIONS="parallel=$jobs ${DEB_BUILD_OPTIONS:-}" \
  dpkg-buildpackage -b -us -uc >"$work/build.log" 2>&1) || {
  tail -n 40 "$work/build.log" >&2
  echo "build_deb: dpkg-buildpackage failed; the whole log is $work/build.log" >&2
  exit 1
}

deb=$(ls "$work"/movira_"$version"_*.deb)
lintian --fail-on error --info "$deb" "$work"/movira_"$version"_*.changes 2>&1 |
  tee "$work/lintian.log"
cp "$deb" "$project/"
echo "Built $project/$(basename "$deb")"
