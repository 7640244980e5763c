#pragma once

// Quoting the answered message into a new reply: every line gets the quote
// prefix, optionally re-flowed to stay within 72 columns, below an optional
// quote header. The quote comes back as CR LF text for the TextBuffer (which
// keeps its first 64,000 bytes); the expanded prefixes go into the reply
// envelope, where the spell checker finds them to skip quoted lines.
//
// The answered text is the message as the read window shows it: CR LF
// lines, as in the TextBuffer. What follows the last CR LF (the padding of
// the last block) is the text control's last line and is never quoted.

#include "falvor/config/cfg_record.h"
#include "falvor/config/settings.h"
#include "falvor/packet/message_header.h"
#include "falvor/reader/reply_envelope.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace falvor {

inline constexpr std::size_t quoteWidth = 72;                        // columns a quoted line may fill
inline constexpr std::size_t quotePrefixLimit = 100;                 // of an expanded prefix kept in the envelope
inline constexpr std::string_view quoteWorkFileName = "OrvTemp.Tmp"; // the re-flowed quote, in the work directory

// The three templates quoting uses: QuotePrefix and SecondaryQuotePrefix
// of the settings, the quote header of the configuration record.
struct QuoteTemplates {
    std::string firstPrefix = "%f%l>";
    std::string otherPrefix = "%f%l>";
    std::string header;

    static QuoteTemplates from(const Settings& settings, const CfgRecord& record);
};

// The lines of a text control holding `text`: split at CR LF (a bare LF
// ends a line too), the text after the last line end being the last line,
// empty when the text ends with a line end.
std::vector<std::string_view> textControlLines(std::string_view text);

// Plain quoting: each line cut to 72 columns less the first prefix's
// length and given the first prefix (the first line, or every line when the
// other-lines template is empty) or the other prefix; empty lines too.
// Without prefixes (re-opening a stored reply for editing) lines are cut to
// 72 and no quote header is written. Sets the envelope's prefixes either way.
std::string quotePlain(std::string_view answeredText, const MessageHeader& answered, const QuoteTemplates& templates,
                       bool withPrefixes, ReplyEnvelope& envelope);

// Re-flowing quoting: one output line per input line, words that do not fit
// carried into the next line, and a quote marker the line shares with its
// neighbours (such as "RF> ") kept after the new prefix. A blank line that
// carries nothing stays blank, without prefix. Words still carried after the
// last line are written as further lines, so no word is lost. The lines are
// written to "OrvTemp.Tmp" in the work directory (replacing the file, or a
// link of that name, never writing through it) and the quote is read back
// from there; when the file cannot be used the quote is made in memory,
// with the same text, line feeds a prefix holds included. Sets the
// envelope's prefixes.
std::string quoteWrapped(std::string_view answeredText, const MessageHeader& answered, const QuoteTemplates& templates,
                         const std::string& workDirectory, ReplyEnvelope& envelope);

// The Reply command's choice: nothing when QuoteRep is off, re-flowed when
// WordWrap is on, plain with prefixes otherwise.
std::string quoteForReply(std::string_view answeredText, const MessageHeader& answered, const Settings& settings,
                          const CfgRecord& record, ReplyEnvelope& envelope);

inline constexpr std::size_t clipboardQuoteLimit = 64'001; // clipboard texts this long or longer are not quoted
inline constexpr std::size_t clipboardLineLimit = 69;      // characters kept of each clipboard line

// The prefix of a clipboard quote: the initials of the first two words of
// the reply's To name and ">" (RED FOX: "RF>").
std::string clipboardPrefix(std::string_view toName);

// The text the "Quote" command inserts at the editor's caret: every line of
// the clipboard text (lines end at CR LF or LF; a last line without one
// counts) as prefix, its first 69 characters and CR LF. Nothing for an
// empty clipboard or one of 64,001 characters or more.
std::optional<std::string> quoteClipboard(std::string_view clipboardText, std::string_view toName);

} // namespace falvor
