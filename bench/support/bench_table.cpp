#include "bench/support/bench_table.h"

#include <cstdio>

namespace bench {

void printTableRow(const TableRow& row)
{
    const std::string peak = row.peakMegabytes < 0 ? "-" : formatted("%.1f MB", row.peakMegabytes);
    std::printf("table: %s | %s | %s | %s | %s | %s | %s | %s\n", row.path.c_str(), row.ours.c_str(),
                row.peer.c_str(), row.peerFigure.c_str(), row.ratio.c_str(), peak.c_str(), row.goal.c_str(),
                row.met ? "yes" : "no");
    std::fflush(stdout);
}

std::string formatted(const char* format, double value)
{
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

} // namespace bench
