#pragma once

#include <string>

namespace shrink_tool {

// Creates `archive`, or rewrites it, with `file` added under its plain file
// name, replacing a member of that name (compared without regard to case).
// The new archive is written beside the old one and only then takes its
// place, so a failure leaves the old archive as it was. An error text, or
// empty on success.
std::string addToArchive(const std::string& archive, const std::string& file);

} // namespace shrink_tool
