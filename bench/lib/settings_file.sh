# shellcheck shell=bash
# Settings files for the player's program folder: every setting at its
# default, in the settings file's order, but for those named. Sourced.

# write_settings_file <program folder> [name=value ...]
write_settings_file() {
    local folder=$1
    shift
    local -a lines=('[WindowPoint]' x=0 y=0 videoX=0 videoY=0 '[Operation]'
        wheelModePlaying=0 wheelModePaused=0 reserved=0 fullScreenClickPlay=0
        fullScreenHideCursor=0 scanLineMode=0 lineMaskSize1=0 lineMaskSize2=0
        slowSearchButton=0 alwaysOnTop=0 randomMode=0 repeatMode=1 '[Folder]'
        currentFolder= editorListFile= '[Editor]' editorX=10 editorY=10 editorWidth=200
        editorHeight=320 '[Display]' keepVideoSize=0 videoSize=2 fullScreenSize=4
        playAtStart=1)
    local setting i
    for setting in "$@"; do
        for i in "${!lines[@]}"; do
            if [[ ${lines[i]%%=*} == "${setting%%=*}" ]]; then lines[i]=$setting; fi
        done
    done
    printf '%s\r\n' "${lines[@]}" >"$folder/QB01.CFG"
}

# A player that fills the whole screen in full screen (size mode 5) without
# scan lines, and shows the control panel on a click.
write_full_screen_settings() { write_settings_file "$1" keepVideoSize=1 fullScreenSize=5; }

# A player that does not play at start: with a last play list it reaches
# idle with the list loaded, even when its entries name no file.
write_quiet_start_settings() { write_settings_file "$1" playAtStart=0; }
