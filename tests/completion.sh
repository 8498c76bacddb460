#!/usr/bin/env bash
# The bash completion of vl-cli as a user's shell runs it (bash-completion's own helpers):
# options of each command, the values of --period and --box, and file names with blanks kept
# whole.
#   completion.sh COMPLETION_FILE
set -u
source /usr/share/bash-completion/bash_completion || { echo "bash-completion is missing" >&2; exit 1; }
source "$1"
folder=$(mktemp -d) || exit 1
trap 'rm -rf "$folder"' EXIT
cd "$folder" && touch "a file.csv" "b.csv" "picture one.png" || exit 1
failed=0
# complete WORDS... : what the completion offers for the last word, one a line
complete_line() {
    COMP_WORDS=("$@")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMP_LINE="$*"
    COMP_POINT=${#COMP_LINE}
    COMPREPLY=()
    _vl_cli vl-cli "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
    printf '%s\n' "${COMPREPLY[@]}" | sort
}
expect() { # expect WHAT -- WORDS...: the offers hold the line WHAT
    local what="$1"
    shift 2
    if ! complete_line "$@" | grep -qxF -- "$what"; then
        echo "completion: '$*' does not offer '$what' (it offers: $(complete_line "$@" | tr '\n' '|'))" >&2
        failed=1
    fi
}
refuse() { # refuse WHAT -- WORDS...: the offers do not hold WHAT
    local what="$1"
    shift 2
    if complete_line "$@" | grep -qxF -- "$what"; then
        echo "completion: '$*' offers '$what'" >&2
        failed=1
    fi
}
expect import -- vl-cli im
expect --chance -- vl-cli render main --ch
expect "a file.csv" -- vl-cli import a
expect "picture one.png" -- vl-cli render main --out pic
expect 3 -- vl-cli report frequency --period ""
refuse "a file.csv" -- vl-cli report frequency --period ""
expect skipping-help -- vl-cli render skipping --box sk
expect calendar -- vl-cli report cal
exit $failed
