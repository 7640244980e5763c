#pragma once

#include "pakexp/entry_input.h"
#include "pakexp/output_sink.h"

namespace pakexp {

// Decodes a Deflate stream (stored, fixed and dynamic Huffman blocks) up to
// its final block, handing the output to `output` in pieces of about 16 KB.
Decoded inflate(EntryInput& input, OutputSink& output);

} // namespace pakexp
