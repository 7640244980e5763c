#pragma once

#include <cstdint>

namespace pakexp {

// Sets an open file's modification (and access) time to a DOS packed date
// and time, read as local time.
bool setDosTime(int fd, std::uint16_t dosDate, std::uint16_t dosTime);

} // namespace pakexp
