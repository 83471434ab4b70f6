/*
 * Keeps the panel's values and the settings in step. ShowPanelValues clamps the settings in place
 * and turns the 1-based size mode into the panel's 0-based index, and PanelSizeMode turns the
 * index back. The text functions clamp their input, so no table index can fall outside its table.
 */
#include "playback/panel_values.h"

#include "player_codes.h"

#include <algorithm>
#include <cstdio>

namespace {
constexpr int kLastScanMode = scan_line_mode::kMode5;
constexpr int kMaxMaskSize = 25;
constexpr int kLastSizeIndex = 4;
} // namespace

void ShowPanelValues(PanelValues& panel, Settings& settings)
{
    settings.scanLineMode = std::clamp(settings.scanLineMode, 0, kLastScanMode);
    settings.lineMaskSize1 = std::clamp(settings.lineMaskSize1, 0, kMaxMaskSize);
    settings.lineMaskSize2 = std::clamp(settings.lineMaskSize2, 0, kMaxMaskSize);
    const int sizeMode = settings.fullScreenSizeMode;
    // For example, mode 3 gives index 2 ("300%"), while modes 0 or 7 give index 4 ("FULL2").
    panel.sizeModeIndex = sizeMode >= 1 && sizeMode <= 5 ? sizeMode - 1 : kLastSizeIndex;
}

int PanelSizeMode(const PanelValues& panel) { return panel.sizeModeIndex + 1; }

std::string ScanModeText(int scanMode)
{
    static const char* const kTexts[] = {"Off",   "Auto",  "Mode1", "Mode2",
                                         "Mode3", "Mode4", "Mode5"};
    // Negative modes read as "Off", and modes above the last one read as the last entry.
    return kTexts[scanMode <= 0 ? 0 : std::min(scanMode, kLastScanMode)];
}

std::string MaskSizeText(int percent)
{
    char text[16];
    // The value is right-aligned to two digits: 7 shows as " 7%", and 40 is clamped to "25%".
    std::snprintf(text, sizeof text, "%2d%%", std::clamp(percent, 0, kMaxMaskSize));
    return text;
}

std::string SizeModeText(int sizeModeIndex)
{
    static const char* const kTexts[] = {"100%", "200%", "300%", "FULL1", "FULL2"};
    return kTexts[std::clamp(sizeModeIndex, 0, kLastSizeIndex)];
}
