#include "falvor/compose/rubber_stamp.h"

namespace falvor {

std::optional<std::string> rubberStampInsertion(std::string_view stampText)
{
    if (stampText.empty())
        return std::nullopt;
    return std::string{stampText};
}

} // namespace falvor
