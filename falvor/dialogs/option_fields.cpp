#include "falvor/dialogs/option_fields.h"

#include "platform/base/text.h"

#include <algorithm>
#include <limits>

namespace falvor {

std::string cutToLimit(std::string_view text, std::size_t limit)
{
    std::string_view kept = text.substr(0, limit);
    if (kept.size() < text.size() && kept.ends_with('\r') && text[kept.size()] == '\n')
        kept.remove_suffix(1);
    return std::string{kept};
}

std::int32_t daysToKeepFrom(std::string_view typed, std::size_t limit)
{
    const std::int64_t days = platform::parseWholeDecimal(typed.substr(0, limit)).value_or(0);
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(days, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

void storeTyped(const TextField& field, Configuration& configuration, std::string_view typed)
{
    field.store(configuration, cutToLimit(typed, field.limit));
}

} // namespace falvor
