#pragma once

// Tells the session's screen saver that the user is active, so that neither
// it nor the display's power saving starts while a picture plays. Nothing
// happens where there is no session bus or no screen saver on it.
void KeepAwake();
