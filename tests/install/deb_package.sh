#!/usr/bin/env bash
# Builds the .deb with CPack and checks what it holds and what it depends on,
# then runs the game out of the unpacked package.
#   deb_package.sh CPACK BUILD_DIR SOURCE_DIR VERSION
set -euo pipefail
cpack=$1 build=$2 source=$3 version=$4

scratch=$(mktemp -d "${TMPDIR:-/tmp}/tessmoor-deb.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
fail() { echo "deb_package: $*" >&2; exit 1; }

(cd "$build" && "$cpack" -G DEB -B "$scratch" >"$scratch/cpack.log" 2>&1) || { cat "$scratch/cpack.log"; fail "cpack failed"; }
deb=$(ls "$scratch"/tessmoor_"$version"_*.deb 2>/dev/null) || fail "no tessmoor_${version}_ARCH.deb in $(ls "$scratch")"

field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = tessmoor ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version)"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] || fail "Architecture: $(field Architecture)"
[ "$(field Section)" = games ] || fail "Section: $(field Section)"
depends=$(field Depends)
# SDL2, Bullet, SQLite from the linked libraries; Mesa, EGL and the font opened at run time.
for dep in 'libsdl2-2\.0-0' 'libbullet[a-z]*3\.[0-9]+' 'libsqlite3-0' 'libgl1-mesa-dri' 'libegl1' 'fonts-dejavu-core'; do
  echo "$depends" | tr ',' '\n' | grep -Eq "^ *$dep( |$)" || fail "Depends lacks $dep: $depends"
done

dpkg-deb --contents "$deb" | awk '{print $6}' | sed 's|^\./|/|' >"$scratch/files"
for f in /usr/bin/tessmoor /usr/share/applications/tessmoor.desktop /usr/share/doc/tessmoor/README.md; do
  grep -qx "$f" "$scratch/files" || fail "$f is not in the package"
done
for s in 16 24 32 48 64 128 256 512; do
  grep -qx "/usr/share/icons/hicolor/${s}x$s/apps/tessmoor.png" "$scratch/files" || fail "no ${s}x$s icon"
done
# Every content file, and nothing else, under /usr/share/tessmoor.
(cd "$source/content" && find . -path ./tools -prune -o -type f ! -name '*.md' -print | sed 's|^\.|/usr/share/tessmoor|' | sort) >"$scratch/want"
grep '^/usr/share/tessmoor/.*[^/]$' "$scratch/files" | sort >"$scratch/have"
diff -u "$scratch/want" "$scratch/have" >"$scratch/diff" || { head -20 "$scratch/diff"; fail "the packaged content differs from content/"; }
# Only the game: no tests, benchmarks, generators or build folders.
outside=$(grep -v -e '^/usr/bin/tessmoor$' -e '^/usr/share/tessmoor/' -e '^/usr/share/applications/tessmoor\.desktop$' \
  -e '^/usr/share/icons/hicolor/' -e '^/usr/share/doc/tessmoor/' -e '/$' "$scratch/files" || true)
[ -z "$outside" ] || fail "unexpected files in the package: $outside"

command -v desktop-file-validate >/dev/null || fail "desktop-file-validate is missing (scripts/install-deps.sh installs it)"
dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/applications/tessmoor.desktop >"$scratch/tessmoor.desktop"
desktop-file-validate "$scratch/tessmoor.desktop" || fail "the desktop entry is not valid"
grep -qx 'Exec=tessmoor' "$scratch/tessmoor.desktop" && grep -qx 'Icon=tessmoor' "$scratch/tessmoor.desktop" ||
  fail "the desktop entry does not start tessmoor with its icon"

# The unpacked game finds its content under its own prefix.
dpkg-deb -x "$deb" "$scratch/root"
export XDG_DATA_HOME=$scratch/xdg
cd "$scratch"
[ "$("$scratch/root/usr/bin/tessmoor" --version)" = "tessmoor $version" ] || fail "the packaged game's --version"
"$scratch/root/usr/bin/tessmoor" validate | tail -1 | grep -q "no errors" || fail "the packaged content does not validate"
echo "deb_package: ok ($(basename "$deb"), $(du -k "$deb" | cut -f1) KiB)"
