# The settings file of a player that does not play at start (playAtStart=0):
# with a last play list it reaches idle with the list loaded, even when its
# entries name no file. Everything else at its default, in the settings
# file's order. Sourced.

# write_quiet_start_settings <program folder>
write_quiet_start_settings() {
    printf '%s\r\n' '[WindowPoint]' x=0 y=0 videoX=0 videoY=0 '[Operation]' \
        wheelModePlaying=0 wheelModePaused=0 reserved=0 fullScreenClickPlay=0 \
        fullScreenHideCursor=0 scanLineMode=0 lineMaskSize1=0 lineMaskSize2=0 \
        slowSearchButton=0 alwaysOnTop=0 randomMode=0 repeatMode=1 '[Folder]' \
        currentFolder= editorListFile= '[Editor]' editorX=10 editorY=10 editorWidth=200 \
        editorHeight=320 '[Display]' keepVideoSize=0 videoSize=2 fullScreenSize=4 \
        playAtStart=0 >"$1/QB01.CFG"
}
