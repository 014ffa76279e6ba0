// Calendar conversions for the times Drive reports.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vt {

// Seconds since 1970-01-01T00:00:00Z for a UTC broken-down time (the inverse
// of gmtime). Empty for a month outside 1..12 or a year outside 1..9999.
std::optional<int64_t> portableTimegm(int year, int month, int day, int hour, int minute, int second);

// How a Drive "modifiedTime" is shown: texts of at most 15 characters as
// they are; an RFC 3339 time that parses and converts to a positive value in
// local time as "%Y-%m-%d %H:%M"; otherwise the date and time of day as
// written ("YYYY-MM-DD HH:MM" taken from the text).
std::string driveTimeText(std::string_view modifiedTime);

// Seconds since 1970 in local time as "%Y-%m-%d %H:%M".
std::string localTimeText(int64_t epochSeconds);

}  // namespace vt
