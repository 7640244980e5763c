# Shared by the archiver wrappers; sourced, never run on its own.
#
# The wrappers stand in for the DOS archivers that archiver command lines
# name. What the mail reader relies on: unpacking leaves the archive's
# files in the target directory, flat, overwriting files of the same name
# (in any case, as on DOS) without asking; packing creates the archive or
# adds each file to it under its plain name, replacing an entry of that
# name.

# Prints the usage line ($1) and ends with status 2.
usage() {
    printf 'usage: %s\n' "$1" >&2
    exit 2
}

# Prints one line on stderr and ends with status 1.
fail() {
    printf '%s\n' "$1" >&2
    exit 1
}

# Sets $program to the first of the named programs that is installed.
need_program() {
    for candidate do
        if program=$(command -v "$candidate"); then
            return 0
        fi
    done
    fail "${0##*/}: needs $* (run scripts/install-deps.sh)"
}

# Sets $plain to path $1 with "./" in front when it is relative, so that no
# archiver takes it for an option ("-x") or a list file ("!x").
plain_path() {
    case $1 in
        /*) plain=$1 ;;
        *) plain=./$1 ;;
    esac
}

# Sets $scratch to a new directory inside directory $1, removed at exit.
make_scratch() {
    scratch=$(mktemp -d "$1/.falvor-XXXXXX")
    trap 'rm -rf -- "$scratch"' EXIT
}

# Sets $literal to $1 with every glob character escaped.
glob_literal() {
    glob_rest=$1
    literal=
    while [ -n "$glob_rest" ]; do
        glob_char=${glob_rest%"${glob_rest#?}"}
        glob_rest=${glob_rest#?}
        case $glob_char in
            [][*?\\]) literal=$literal\\$glob_char ;;
            *) literal=$literal$glob_char ;;
        esac
    done
}

# pack_into <extension> <archive> <packer> <file>...: runs
# "<packer> <archive> <file>...". zip and arj put their own extension on an
# archive name that has none, so such an archive is packed as a copy with
# that extension, which then takes the archive's place.
pack_into() {
    pack_extension=$1 pack_archive=$2 pack_packer=$3
    shift 3
    case ${pack_archive##*/} in
        *.*)
            "$pack_packer" "$pack_archive" "$@"
            return
            ;;
    esac
    make_scratch "${pack_archive%/*}"
    pack_work=$scratch/packet.$pack_extension
    if [ -e "$pack_archive" ]; then
        cp -p -- "$pack_archive" "$pack_work"
    fi
    "$pack_packer" "$pack_work" "$@"
    mv -f -- "$pack_work" "$pack_archive"
}

# unpack_flat <directory> <extractor>: runs "<extractor> <empty directory>",
# which unpacks there without stored paths, then moves each file into
# <directory>, replacing a file whose name differs only in case. Symbolic
# links from the archive are dropped: they could point anywhere. Files the
# extractor managed to unpack are kept even when it fails; its status is
# the wrapper's.
unpack_flat() {
    unpack_target=$1 unpack_extractor=$2
    mkdir -p -- "$unpack_target"
    make_scratch "$unpack_target"
    mkdir -- "$scratch/out"
    unpack_status=0
    "$unpack_extractor" "$scratch/out" || unpack_status=$?
    for unpack_file in "$scratch/out"/* "$scratch/out"/.[!.]* "$scratch/out"/..?*; do
        [ -f "$unpack_file" ] && [ ! -L "$unpack_file" ] || continue
        unpack_name=${unpack_file##*/}
        glob_literal "$unpack_name"
        find "$unpack_target" -maxdepth 1 -type f -iname "$literal" ! -name "$literal" -exec rm -f {} +
        mv -f -- "$unpack_file" "$unpack_target/$unpack_name"
    done
    exit "$unpack_status"
}
