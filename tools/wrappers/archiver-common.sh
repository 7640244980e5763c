# Shared by the archiver wrappers; sourced, never run on its own.
#
# The wrappers stand in for the DOS archivers that archiver command lines
# name. What the mail reader relies on: unpacking leaves the archive's
# files in the target directory, flat, overwriting files of the same name
# without asking; packing creates the archive or adds each file to it under
# its plain name, replacing an entry of that name.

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

# pack_into <extension> <archive> <packer> <file>...: runs
# "<packer> <archive> <file>...". zip and arj put their own extension on an
# archive name that has none, so such an archive is packed as a copy with
# that extension beside it, which then takes the archive's place.
pack_into() {
    pack_extension=$1 pack_archive=$2 pack_packer=$3
    shift 3
    case ${pack_archive##*/} in
        *.*)
            "$pack_packer" "$pack_archive" "$@"
            return
            ;;
    esac
    pack_work=$(mktemp --suffix=".$pack_extension" "$pack_archive.XXXXXX")
    trap 'rm -f -- "$pack_work"' EXIT
    if [ -e "$pack_archive" ]; then
        cp -p -- "$pack_archive" "$pack_work"
    else
        rm -f -- "$pack_work"
    fi
    "$pack_packer" "$pack_work" "$@"
    mv -f -- "$pack_work" "$pack_archive"
}
