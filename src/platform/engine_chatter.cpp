/*
 * Sorts engine log lines as chatter by module prefix and by fixed phrases in the text.
 */
#include "platform/engine_chatter.h"

bool IsEngineChatter(std::string_view prefix, bool warning, const QString& text)
{
    // Any module beginning with "ao" counts at any level; "vo/x11" counts only for warnings.
    if (prefix.substr(0, 2) == "ao" || (prefix == "vo/x11" && warning))
        return true;
    // Decoder lines count only when they mention "hardware" in any case or "hwdec" exactly.
    if (prefix.substr(0, 2) == "vd"
        && (text.contains(QLatin1String("hardware"), Qt::CaseInsensitive)
            || text.contains(QLatin1String("hwdec"))))
        return true;
    return text.contains(QLatin1String("Discarding potentially broken or useless index"))
           || text.contains(QLatin1String("No video PTS"))
           // Broadcast captions stay until the next one clears them.
           || text.contains(QLatin1String("Subtitle with unknown duration"))
           || text.contains(QLatin1String("underrun"), Qt::CaseInsensitive);
}
