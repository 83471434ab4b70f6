/*
 * Reads one list file into a list of its own, keeping its path and tally for any empty-list
 * notice.
 */
#include "playlist/list_reading.h"

#include "playlist/list_file.h"

ListReading ReadListReading(const std::string& path)
{
    ListReading reading;
    reading.empty.path = path;
    reading.taken = ReadListFile(path, reading.list, reading.empty.tally);
    return reading;
}
