#pragma once

// A message as it leaves the program, to a text file or to paper: the
// block of header lines between two rules, then the message text. The two
// differ only in how the message number is written.

#include "falvor/packet/message_header.h"
#include "platform/base/status.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace falvor {

inline constexpr std::size_t exportRuleLength = 72;
inline constexpr std::size_t exportFieldWidth = 33;

// A file keeps the number field's 7 characters as stored; a printout
// trims them.
enum class NumberForm { Field, Trimmed };

// What the block says beyond the header itself.
struct ExportFacts {
    std::string conferenceName; // of the header's conference
    bool read = false;          // "Read: Yes"
};

std::string exportHeaderBlock(const MessageHeader& header, const ExportFacts& facts, NumberForm form);

// The file form: the block, then the text's lines with overlong lines cut
// and nothing after the last line end.
std::string exportedMessage(const MessageHeader& header, const ExportFacts& facts, std::string_view text);
// The printed form: the block, then the text as it is.
std::string printedMessage(const MessageHeader& header, const ExportFacts& facts, std::string_view text);

// Adds `message` to the end of the file at `path`, after an empty line
// when the file already exists, or creates it. A write that fails leaves
// the file as it was.
platform::Status appendExportFile(const std::string& path, std::string_view message);
// Replaces the file at `path` with `message`, whole or not at all.
platform::Status replaceExportFile(const std::string& path, std::string_view message);

} // namespace falvor
