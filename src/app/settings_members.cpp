/*
 * Moves values field by field between the player's Settings and the dialog's SettingsMembers copy.
 * Of fills the copy before the dialog opens; ApplySettingsMembers writes it back after OK, and in
 * this file only it sets the request to reload the background.
 */
#include "app/settings_members.h"

#include <algorithm>
#include <iterator>

SettingsMembers SettingsMembers::Of(const Settings& s)
{
    SettingsMembers m;
    m.wheelModePlaying = s.wheelModePlaying;
    m.wheelModePaused = s.wheelModePaused;
    m.slowSearchButton = s.slowSearchButton;
    m.backgroundFile = s.backgroundFile;
    std::copy(std::begin(s.searchSpeeds), std::end(s.searchSpeeds), m.searchSpeeds);
    m.indexBesideMedia = s.indexBesideMedia;
    m.fullScreenNoPowerSave = s.fullScreenNoPowerSave;
    m.fullScreenClickPlay = s.fullScreenClickPlay;
    m.fullScreenHideCursor = s.fullScreenHideCursor;
    m.playAtStart = s.playAtStart;
    m.alwaysOnTop = s.alwaysOnTop;
    m.keepVideoSize = s.keepVideoSize;
    m.subtitlesShown = s.subtitlesShown;
    m.deinterlace = s.deinterlace;
    m.resumeOn = s.resumeOn;
    m.audioDevice = s.audioDevice;
    m.replayGain = s.replayGain;
    m.nightMode = s.nightMode;
    return m;
}

bool ApplySettingsMembers(const SettingsMembers& m, PlayerState& state)
{
    Settings& s = state.settings;
    s.wheelModePlaying = m.wheelModePlaying;
    s.wheelModePaused = m.wheelModePaused;
    // slowSearchButton is not shown by the dialog but is copied both ways, so it keeps its value.
    s.slowSearchButton = m.slowSearchButton;
    std::copy(std::begin(m.searchSpeeds), std::end(m.searchSpeeds), s.searchSpeeds.begin());
    s.indexBesideMedia = m.indexBesideMedia;
    s.fullScreenNoPowerSave = m.fullScreenNoPowerSave;
    s.fullScreenClickPlay = m.fullScreenClickPlay;
    s.fullScreenHideCursor = m.fullScreenHideCursor;
    s.playAtStart = m.playAtStart;
    s.alwaysOnTop = m.alwaysOnTop;
    s.keepVideoSize = m.keepVideoSize;
    s.subtitlesShown = m.subtitlesShown;
    s.deinterlace = m.deinterlace;
    s.resumeOn = m.resumeOn;
    s.audioDevice = m.audioDevice;
    s.replayGain = m.replayGain;
    s.nightMode = m.nightMode;
    // The background is handled last and apart: an equal name returns false and leaves
    // reloadBackground as it was, so confirming the dialog without a new choice causes no reload.
    if (m.backgroundFile == s.backgroundFile)
        return false;
    s.backgroundFile = m.backgroundFile;
    // The request is only set here, never cleared.
    state.requests.shared.reloadBackground = true;
    return true;
}
