#pragma once

// The rows each benchmark prints for the project's one table: `make bench`
// runs them all and gathers every line that starts with "table: ".

#include <string>

namespace bench {

struct TableRow {
    std::string path;              // what was timed
    std::string ours;              // our figure, with its unit
    std::string peer = "-";        // the tool timed beside it in the same run
    std::string peerFigure = "-";
    std::string ratio = "-";
    double peakMegabytes = -1;     // above the program's own start; negative: not measured
    std::string goal;
    bool met = false;
};

// "table: path | ours | peer | peer's figure | ratio | peak MB | goal | yes/no"
void printTableRow(const TableRow& row);

// `value` in a printf format of one number ("%.0f ms").
std::string formatted(const char* format, double value);

} // namespace bench
