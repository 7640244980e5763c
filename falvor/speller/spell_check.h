#pragma once

// The spell check of a reply: every word of the editor's lines that are
// not quoted is looked up; each word not found is put to the user in the
// SPELLER dialog, who skips it (once or for the rest of the run), replaces
// it, adds it to the personal word list or ends the check.
//
// The write window runs it on its spell-check command and, when
// SpellCheckRep is on, before Save and Save CC:
//
//     const SpellCheckOutcome outcome = spellCheck(host, dictionaryPath(programDirectory), prefixes);
//     if (!saveMayGoOn(outcome))
//         return; // "&Cancel": nothing is saved, the window stays open

#include "falvor/speller/speller_host.h"

#include <string>

namespace falvor {

// The expanded quote prefixes of the reply; a line is quoted when it holds
// the last character of a (non-empty) prefix at that prefix's last
// position, so "JD>" skips every line whose third character is ">".
struct QuotePrefixes {
    std::string first;
    std::string other;
};

enum class SpellCheckOutcome {
    Done,          // every word was seen
    NoDictionary,  // the dictionary could not be loaded; the user was told
    Cancelled,     // "&Cancel": a save that started the check writes nothing
    CancelledSave, // "Cancel && Save Re&p": a save that started it goes on
};

inline bool saveMayGoOn(SpellCheckOutcome outcome)
{
    return outcome != SpellCheckOutcome::Cancelled;
}

// The dictionary "ORVDICT" in the program directory.
std::string dictionaryPath(const std::string& programDirectory);

SpellCheckOutcome spellCheck(SpellerHost& host, const std::string& dictionaryPath, const QuotePrefixes& prefixes);

} // namespace falvor
