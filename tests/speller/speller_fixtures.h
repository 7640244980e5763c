#pragma once

// A small dictionary for the speller's tests: the lines of the examples
// (walk/GY, make/G, twenty/H, cat/M) among some 150 made-up words, so the
// index has several entries and a lookup reads a stretch between them.

#include <string>
#include <vector>

namespace speller_testing {

std::vector<std::string> fixtureLines();

// The lines joined with CR LF, as the dictionary file holds them.
std::string dictionaryText(const std::vector<std::string>& lines);

// Writes the fixture as "ORVDICT" into `directory`; answers its path.
std::string writeFixtureDictionary(const std::string& directory);

} // namespace speller_testing
