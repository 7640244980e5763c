#pragma once

// The files the program brings along: the sample packet, the internal
// unzipper and the help file lie next to the executable and are copied into
// the program directory when missing there or older there.

#include <string>

namespace falvor {

// Copies FALVOR.QWK, UnZip.Exe and FALVOR.HLP from `executableDirectory`
// into `programDirectory` (created if missing) where the latter lacks them
// or holds an older copy; a program stays runnable. Failures are left
// silent: the program then runs without them.
void copyMissingProgramFiles(const std::string& executableDirectory, const std::string& programDirectory);

// At the first start the sample packet goes where packets are looked for.
void copySamplePacket(const std::string& programDirectory, const std::string& packetDirectory);

} // namespace falvor
