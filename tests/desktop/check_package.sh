#!/bin/sh
# Builds the Debian package from the build tree with CPack and checks what apt and dpkg will read:
# the control fields, the dependencies, the file list with its modes, the documents and lintian's verdict.
# Usage: check_package.sh CPACK BUILD_DIR SOURCE_DIR WORK_DIR VERSION APP_ID RUNTIME_FILE...
# (WORK_DIR is wiped first; the run-time files are those the package names its dependencies for).
set -u
cpack=$1 build=$2 source=$3 work=$4 version=$5 id=$6
shift 6
deb=$work/kestrune_${version}_amd64.deb
failed=0
fail() { echo "FAIL: $*"; failed=$((failed + 1)); }

rm -rf "$work"
mkdir -p "$work"
if ! "$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1; then
    cat "$work/cpack.log"
    echo "FAIL: cpack"
    exit 1
fi
if [ ! -f "$deb" ]; then
    ls "$work"
    echo "FAIL: no $(basename "$deb")"
    exit 1
fi

# Control fields.
field() { dpkg-deb -f "$deb" "$1"; }
for pair in Package=kestrune Version="$version" Section=games Architecture=amd64 Priority=optional; do
    name=${pair%%=*} want=${pair#*=}
    got=$(field "$name")
    [ "$got" = "$want" ] || fail "$name is '$got', not '$want'"
done
field Maintainer | grep -q '^[^<]*[^ <] <[^>@ ]*@[^> ]*>$' || fail "Maintainer '$(field Maintainer)' is not 'Name <address>'"
synopsis=$(dpkg-deb -f "$deb" Description | head -n 1)
long_lines=$(dpkg-deb -f "$deb" Description | tail -n +2 | grep -c .)
[ -n "$synopsis" ] || fail "the description has no synopsis"
[ "$long_lines" -ge 2 ] || fail "the description has no long description"

# Prints the package names of a relation field, one a line, without versions or alternatives.
names() { field "$1" | tr ',|' '\n\n' | sed 's/(.*)//; s/ //g' | sed '/^$/d'; }
depends=$(names Depends)
# The package that holds a file on this machine, asked of dpkg, so that the check holds on every
# release whatever its names (libqt6core6 or libqt6core6t64, the SVG plugin in libqt6svg6 or
# qt6-svg-plugins). A library found in /lib is registered in /usr/lib on newer releases.
holder() {
    { dpkg-query -S "$1" 2>/dev/null || dpkg-query -S "/usr${1#/usr}" 2>/dev/null; } | head -n 1 | sed 's/[:,].*//'
}
needs() {
    p=$(holder "$2")
    if [ -z "$p" ]; then
        fail "no package on this machine holds $2, $1"
    else
        echo "$depends" | grep -qx "$p" || fail "Depends lacks $p, which holds $2, $1: $(field Depends)"
    fi
}
# The libraries the program links (dpkg-shlibdeps finds them) and what it loads at run time, which
# no link shows (the list package/CMakeLists.txt keeps: Qt's plugins, the faces, Qt's translations).
built=$build/kestrune
for lib in $(readelf -d "$built" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'); do
    needs "a library the program links" "$(ldd "$built" | awk -v l="$lib" '$1 == l { print $3 }')"
done
[ $# -gt 0 ] || fail "no run-time files were given"
for f in "$@"; do
    needs "a file loaded at run time" "$f"
done
names Recommends | grep -qx qt6-wayland || fail "Recommends lacks qt6-wayland: $(field Recommends)"
# A package holding both a library and a plugin (libqt6gui6: Qt's GUI and the X11 platform) is still
# named once, and nothing recommended is also required.
twice=$({ echo "$depends"; names Recommends; } | sort | uniq -d | tr '\n' ' ')
[ -z "$twice" ] || fail "named more than once: $twice(Depends: $(field Depends); Recommends: $(field Recommends))"

# File list: where each file lies, its mode and owner.
dpkg-deb -c "$deb" >"$work/contents" || fail "dpkg-deb -c"
mode_of() { awk -v p="./usr/$1" '$6 == p { print $1 " " $2 }' "$work/contents"; }
[ "$(mode_of games/kestrune)" = "-rwxr-xr-x root/root" ] \
    || fail "usr/games/kestrune is '$(mode_of games/kestrune)', not an executable owned by root"
for f in share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
         share/icons/hicolor/scalable/apps/$id.svg share/icons/hicolor/48x48/apps/$id.png \
         share/icons/hicolor/256x256/apps/$id.png share/man/man6/kestrune.6.gz \
         share/doc/kestrune/copyright share/doc/kestrune/changelog.gz; do
    [ "$(mode_of "$f")" = "-rw-r--r-- root/root" ] || fail "usr/$f is '$(mode_of "$f")', not a plain file owned by root"
done
awk '$1 ~ /^d/ && $1 != "drwxr-xr-x" { print "FAIL: folder " $6 " has mode " $1 }' "$work/contents" | tee "$work/bad-dirs"
[ -s "$work/bad-dirs" ] && failed=$((failed + 1))
grep -q ' \./usr/bin/' "$work/contents" && fail "something lies under /usr/bin"
grep -v ' \./usr/' "$work/contents" | grep -v ' \./$' | grep . && fail "something lies outside /usr"
grep -F -e "$build" -e "$source" "$work/contents" && fail "a file name holds a build path"

# Nothing of the machine or the time of the build: the ar members are plain files of root's, and
# every time in the package is the date of the changelog's latest entry as dpkg reads it (or the
# builder's SOURCE_DATE_EPOCH).
ar tv "$deb" | grep -v '^rw-r--r-- 0/0 ' | sed 's/^/FAIL: ar member not rw-r--r-- 0\/0: /' | tee "$work/bad-members"
[ -s "$work/bad-members" ] && failed=$((failed + 1))
epoch=${SOURCE_DATE_EPOCH:-$(dpkg-parsechangelog -l "$source/package/changelog" -S Timestamp)}
date=$(TZ=UTC date -d "@$epoch" '+%Y-%m-%d %H:%M:%S')
for part in ctrl fsys; do
    dpkg-deb --$part-tarfile "$deb" | TZ=UTC tar -tv --full-time | awk -v d="$date" \
        '$4 " " $5 != d { print "FAIL: " $6 " is dated " $4 " " $5 ", not " d }'
done | tee "$work/bad-times"
[ -s "$work/bad-times" ] && failed=$((failed + 1))

# The unpacked files: checksums, the program itself, the launcher and the documents.
root=$work/root
dpkg-deb -R "$deb" "$root" || fail "dpkg-deb -R"
if [ -f "$root/DEBIAN/md5sums" ]; then
    (cd "$root" && md5sum --quiet -c DEBIAN/md5sums) || fail "md5sums do not match the files"
else
    fail "no md5sums"
fi
program=$root/usr/games/kestrune
if [ -f "$program" ]; then
    readelf -S "$program" | grep -q -e '\.debug_info' -e '\.symtab' && fail "the program is not stripped"
    readelf -d "$program" | grep -q -e RPATH -e RUNPATH && fail "the program carries a library search path: $(readelf -d "$program" | grep PATH)"
    grep -q -F -e "$build" -e "$source" "$program" && fail "the program holds a build path"
fi
launcher=$root/usr/share/applications/$id.desktop
if [ -f "$launcher" ]; then
    exec_line=$(sed -n 's/^Exec=//p' "$launcher")
    command=${exec_line%% *}
    case $command in
        /*) [ "$command" = /usr/games/kestrune ] || fail "Exec=$exec_line is not /usr/games/kestrune" ;;
        *) [ -x "$root/usr/games/$command" ] || fail "Exec=$exec_line is not a program in /usr/games" ;;
    esac
fi
doc=$root/usr/share/doc/kestrune
if [ -f "$doc/changelog.gz" ]; then
    # Debian's gzip -n form: no file name flag (byte 4) and no time stamp (bytes 5 to 8).
    header=$(od -An -tx1 -j3 -N5 "$doc/changelog.gz" | tr -d ' \n')
    [ "$header" = 0000000000 ] || fail "changelog.gz carries a name or a time stamp (header $header)"
    gzip -dc "$doc/changelog.gz" >"$work/changelog" || fail "changelog.gz does not decompress"
    top=$(dpkg-parsechangelog -l "$work/changelog" -S Version 2>&1)
    [ "$top" = "$version" ] || fail "the changelog's latest entry is '$top', not $version"
fi
if [ -f "$doc/copyright" ]; then
    head -n 1 "$doc/copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
        || fail "copyright is not in the machine-readable format"
fi

# Lintian knows Debian's rules better than this script; any error or warning fails.
if command -v lintian >/dev/null 2>&1; then
    lintian --fail-on error,warning "$deb" >"$work/lintian.log" 2>&1 || fail "lintian: $(cat "$work/lintian.log")"
else
    fail "lintian is not installed (tools/install-deps.sh test installs it)"
fi

[ "$failed" -eq 0 ] && echo "Debian package: all checks passed"
exit "$failed"
