#pragma once

// The files the program brings along: the sample packet, the internal
// unzipper, the help file and the speller's dictionary lie next to the
// executable. The helper
// programs are copied into the program directory when missing there or
// older there; the sample packet only at the first start, since the
// program directory is also where packets are renamed and deleted.

#include <string>

namespace falvor {

enum class ProgramStart { First, Again };

// Copies UnZip.Exe, FALVOR.HLP, ORVDICT and the toolbox program with its
// control library (and FALVOR.QWK at the first start) from
// `executableDirectory` into `programDirectory` (created if missing) where
// the latter lacks them or holds an older copy; a program stays runnable.
// A refreshed ORVDICT drops the index built for the old one; the user's
// word list ORVDICT.PER is never touched.
// Failures are left silent: the program then runs without them.
void copyMissingProgramFiles(const std::string& executableDirectory, const std::string& programDirectory,
                             ProgramStart start);

// At the first start the sample packet goes where packets are looked for.
void copySamplePacket(const std::string& programDirectory, const std::string& packetDirectory);

} // namespace falvor
