# The settings file of a player that fills the whole screen in full screen
# (size mode 5) without scan lines, and shows the control panel on a click;
# everything else at its default, in the settings file's order. Sourced.

# write_full_screen_settings <program folder>
write_full_screen_settings() {
    printf '%s\r\n' '[WindowPoint]' x=0 y=0 videoX=0 videoY=0 '[Operation]' \
        wheelModePlaying=0 wheelModePaused=0 reserved=0 fullScreenClickPlay=0 \
        fullScreenHideCursor=0 scanLineMode=0 lineMaskSize1=0 lineMaskSize2=0 \
        slowSearchButton=0 alwaysOnTop=0 randomMode=0 repeatMode=1 '[Folder]' \
        currentFolder= editorListFile= '[Editor]' editorX=10 editorY=10 editorWidth=200 \
        editorHeight=320 '[Display]' keepVideoSize=1 videoSize=2 fullScreenSize=5 \
        playAtStart=1 >"$1/QB01.CFG"
}
