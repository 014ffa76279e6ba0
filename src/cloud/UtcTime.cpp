// UTC calendar arithmetic and the local-time texts of the dialog.
#include "UtcTime.h"

#include <cstdio>
#include <ctime>

namespace vt {

namespace {

// Days before each month in a common year, e.g. 59 before March.
constexpr int daysBeforeMonth[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};

bool isLeap(int64_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// Leap years in 1 .. y-1.
int64_t leapsBefore(int64_t y) { return (y - 1) / 4 - (y - 1) / 100 + (y - 1) / 400; }

}  // namespace

std::optional<int64_t> portableTimegm(int year, int month, int day, int hour, int minute, int second) {
    if (month < 1 || month > 12 || year < 1 || year > 9999) return std::nullopt;
    // The count adds whole years, the leap days since 1970 (leapsBefore(1970) is 477), the days of
    // earlier months and the day itself. Day and time fields are not checked and carry over, so
    // day 32 of month 1 equals day 1 of month 2.
    int64_t days = int64_t(year - 1970) * 365 + (leapsBefore(year) - leapsBefore(1970)) +
                   daysBeforeMonth[month - 1] + (int64_t(day) - 1);
    // The leap day is added only for months after February.
    if (month > 2 && isLeap(year)) days += 1;
    return days * 86400 + int64_t(hour) * 3600 + int64_t(minute) * 60 + int64_t(second);
}

std::string localTimeText(int64_t epochSeconds) {
    time_t t = static_cast<time_t>(epochSeconds);
    struct tm local{};
    if (!localtime_r(&t, &local)) return "";
    char buf[64];
    size_t n = std::strftime(buf, sizeof(buf), "%Y-%m-%d %H:%M", &local);
    return std::string(buf, n);
}

std::string driveTimeText(std::string_view modifiedTime) {
    // Short texts come back as they are, which also guarantees the slice below has 16 characters
    // to read.
    if (modifiedTime.size() <= 15) return std::string(modifiedTime);
    std::string text(modifiedTime);
    int f[6] = {0, 0, 0, 0, 0, 0};
    int read = std::sscanf(text.c_str(), "%d-%d-%dT%d:%d:%d", &f[0], &f[1], &f[2], &f[3], &f[4], &f[5]);
    // The seconds may be missing. Any zone suffix is not read, so the fields are taken as UTC.
    if (read >= 5) {
        std::optional<int64_t> secs = portableTimegm(f[0], f[1], f[2], f[3], f[4], f[5]);
        if (secs && *secs > 0) return localTimeText(*secs);
    }
    return text.substr(0, 10) + " " + text.substr(11, 5);
}

}  // namespace vt
