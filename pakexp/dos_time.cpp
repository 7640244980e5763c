#include "pakexp/dos_time.h"

#include <ctime>
#include <sys/stat.h>

namespace pakexp {

bool setDosTime(int fd, std::uint16_t dosDate, std::uint16_t dosTime)
{
    std::tm local{};
    local.tm_year = ((dosDate >> 9) & 127) + 80;
    local.tm_mon = ((dosDate >> 5) & 15) - 1;
    local.tm_mday = dosDate & 31;
    local.tm_hour = dosTime >> 11;
    local.tm_min = (dosTime >> 5) & 63;
    local.tm_sec = (dosTime & 31) * 2;
    local.tm_isdst = -1;
    const std::time_t stamp = std::mktime(&local);
    if (stamp == static_cast<std::time_t>(-1))
        return false;
    const timespec times[2] = {{stamp, 0}, {stamp, 0}};
    return ::futimens(fd, times) == 0;
}

} // namespace pakexp
