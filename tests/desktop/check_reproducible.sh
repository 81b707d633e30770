#!/bin/sh
# Builds the Debian package twice from copies of the source at two paths, a build apart, under
# different umasks, time zones and locales and with no SOURCE_DATE_EPOCH, as `cmake --preset game`
# and the package target build it, and checks that the two .deb files are the same byte for byte.
# When they differ it says where: the ar members' headers, then each member, then the files inside
# the control and data archives.
# Usage: check_reproducible.sh CMAKE SOURCE_DIR WORK_DIR CXX_COMPILER (WORK_DIR is wiped first; it
# is removed again when the packages match and kept for a look when they do not).
set -u
cmake=$1 source=$2 work=$3 cxx=$4

rm -rf "$work"
mkdir -p "$work"

# The source as it is now, uncommitted changes included, without build folders; its files get the
# time of the copy, as in a fresh clone.
copy_source() {
    mkdir -p "$1"
    if git -C "$source" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
        (cd "$source" && git ls-files -z --cached --others --exclude-standard |
            tar --null --ignore-failed-read -T - -cf - 2>/dev/null) | tar -xmf - -C "$1"
    else
        (cd "$source" && tar --exclude='./build*' -cf - .) | tar -xmf - -C "$1"
    fi
}

# Copies the source to folder $1 and builds the package there under umask $2, time zone $3 and
# locale $4, with nothing of the caller's reproducible-build settings in the environment.
build() {
    dir=$1
    echo "building in $dir: umask $2, TZ=$3, LC_ALL=$4"
    mkdir -p "$dir"
    (
        umask "$2"
        copy_source "$dir" &&
        cd "$dir" &&
        env -u SOURCE_DATE_EPOCH -u QT_RCC_SOURCE_DATE_OVERRIDE TZ="$3" LC_ALL="$4" sh -c '
            "$1" --preset game -DCMAKE_CXX_COMPILER="$2" && "$1" --build --preset game --target package' \
            sh "$cmake" "$cxx"
    ) >"$dir.log" 2>&1 || { tail -n 40 "$dir.log"; echo "FAIL: building the package in $dir"; exit 1; }
}

# The second build's locale differs from the first's where the machine has one to offer: locale
# complains of one it lacks.
second_locale=C
for l in en_US.UTF-8 de_DE.UTF-8 ru_RU.UTF-8; do
    [ -z "$(LC_ALL=$l locale 2>&1 >/dev/null)" ] && { second_locale=$l; break; }
done
[ "$second_locale" = C ] && echo "note: no UTF-8 locale here besides C.UTF-8, so the second build runs in C"

started=$(date +%s)
build "$work/one/kestrune" 022 UTC C.UTF-8
build "$work/second/source" 002 Pacific/Auckland "$second_locale"
echo "both built in $(($(date +%s) - started)) s"

one=$(ls "$work"/one/kestrune/build/kestrune_*.deb 2>/dev/null)
two=$(ls "$work"/second/source/build/kestrune_*.deb 2>/dev/null)
[ -f "$one" ] && [ -f "$two" ] || { echo "FAIL: a build wrote no package"; exit 1; }
if cmp -s "$one" "$two"; then
    echo "the two packages are the same: $(sha256sum "$one" | cut -d' ' -f1)"
    rm -rf "$work"
    exit 0
fi

# What differs, from the outside in.
echo "FAIL: the two packages differ ($work/one and $work/second are kept)"
report=$work/report
mkdir -p "$report/one" "$report/two"
TZ=UTC ar tv "$one" >"$report/members.one"
TZ=UTC ar tv "$two" >"$report/members.two"
if ! cmp -s "$report/members.one" "$report/members.two"; then
    echo "The ar members' headers (mode, owner, size, time, name):"
    diff -u "$report/members.one" "$report/members.two" | tail -n +3
fi
(cd "$report/one" && ar x "$one") && (cd "$report/two" && ar x "$two") || exit 1
for member in $(ar t "$one"); do
    cmp -s "$report/one/$member" "$report/two/$member" && continue
    echo "The member $member differs."
    case $member in
        *.tar*) ;;
        *) continue ;;
    esac
    for side in one two; do
        tar -tvf "$report/$side/$member" --full-time --numeric-owner >"$report/$member.list.$side"
        mkdir -p "$report/$side/${member%%.*}"
        tar -xf "$report/$side/$member" -C "$report/$side/${member%%.*}"
    done
    # Each entry whose mode, owner, size or time differs, by name, the first 20 of them.
    awk 'NR == FNR { one[$6] = $1 " " $2 " " $3 " " $4 " " $5; next }
         { two = $1 " " $2 " " $3 " " $4 " " $5
           if (!($6 in one)) print "  " $6 " is only in the second package"
           else if (one[$6] != two) print "  " $6 ":\n    " one[$6] "\n    " two
           delete one[$6] }
         END { for (f in one) print "  " f " is only in the first package" }' \
        "$report/$member.list.one" "$report/$member.list.two" >"$report/$member.entries"
    if [ -s "$report/$member.entries" ]; then
        echo "  Its entries whose mode, owner, size or time differ:"
        head -n 60 "$report/$member.entries"
        [ "$(wc -l <"$report/$member.entries")" -gt 60 ] && echo "  ... (all in $report/$member.entries)"
    fi
    (cd "$report/one/${member%%.*}" && find . -type f | sort) | while read -r f; do
        a=$report/one/${member%%.*}/$f b=$report/two/${member%%.*}/$f
        if [ -f "$b" ] && ! cmp -s "$a" "$b"; then
            echo "  $f differs in $(cmp -l "$a" "$b" 2>/dev/null | wc -l) bytes (sizes $(wc -c <"$a") and $(wc -c <"$b"))"
            if readelf -n "$a" >/dev/null 2>&1; then
                echo "    build IDs: $(readelf -n "$a" | sed -n 's/.*Build ID: //p') and $(readelf -n "$b" | sed -n 's/.*Build ID: //p')"
            fi
        fi
    done >"$report/$member.files"
    if [ -s "$report/$member.files" ]; then
        echo "  Its files whose bytes differ:"
        cat "$report/$member.files"
    else
        echo "  Its files hold the same bytes."
    fi
done
exit 1
