#pragma once

// The files the program brings along: the sample packet, the internal
// unzipper and the help file lie next to the executable. The helper
// programs are copied into the program directory when missing there or
// older there; the sample packet only at the first start, since the
// program directory is also where packets are renamed and deleted.

#include <string>

namespace falvor {

enum class ProgramStart { First, Again };

// Copies UnZip.Exe and FALVOR.HLP (and FALVOR.QWK at the first start) from
// `executableDirectory` into `programDirectory` (created if missing) where
// the latter lacks them or holds an older copy; a program stays runnable.
// Failures are left silent: the program then runs without them.
void copyMissingProgramFiles(const std::string& executableDirectory, const std::string& programDirectory,
                             ProgramStart start);

// At the first start the sample packet goes where packets are looked for.
void copySamplePacket(const std::string& programDirectory, const std::string& packetDirectory);

} // namespace falvor
