#pragma once

// "Reply Options" as data: the reply switches, the two quote prefix
// templates, the quote header and the signature.

#include "falvor/dialogs/option_fields.h"

#include <array>

namespace falvor::reply_options {

extern const std::array<FlagField, 6> flags;

extern const TextField firstQuotePrefix;
extern const TextField otherQuotePrefix;
// One line; "%n" stands for each line break of the header.
extern const TextField quoteHeader;
// Several lines, stored with CR LF between them.
extern const TextField signature;

} // namespace falvor::reply_options
