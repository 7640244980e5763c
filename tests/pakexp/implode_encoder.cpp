#include "tests/pakexp/legacy_encoders.h"

#include "tests/pakexp/bit_writer.h"

#include <algorithm>
#include <queue>
#include <stdexcept>
#include <vector>

namespace pakexp_test {
namespace {

// Huffman code lengths for every symbol (each counted at least once, as
// an Implode tree gives every symbol a code), at most 16 bits.
std::vector<unsigned> codeLengths(std::vector<std::size_t> counts)
{
    for (;;) {
        struct Node {
            std::size_t weight;
            int index;
            bool operator>(const Node& o) const { return weight > o.weight; }
        };
        const std::size_t n = counts.size();
        std::vector<int> parent(2 * n, -1);
        std::priority_queue<Node, std::vector<Node>, std::greater<>> queue;
        for (std::size_t s = 0; s < n; ++s)
            queue.push({counts[s] + 1, static_cast<int>(s)});
        int next = static_cast<int>(n);
        while (queue.size() > 1) {
            Node a = queue.top();
            queue.pop();
            Node b = queue.top();
            queue.pop();
            parent[a.index] = parent[b.index] = next;
            queue.push({a.weight + b.weight, next++});
        }
        std::vector<unsigned> lengths(n);
        unsigned longest = 0;
        for (std::size_t s = 0; s < n; ++s) {
            for (int at = static_cast<int>(s); parent[at] >= 0; at = parent[at])
                ++lengths[s];
            longest = std::max(longest, lengths[s]);
        }
        if (longest <= 16)
            return lengths;
        for (auto& c : counts)
            c /= 2;
    }
}

// The codes the format assigns to lengths: longest first, counting up.
std::vector<std::uint32_t> assignCodes(const std::vector<unsigned>& lengths)
{
    std::vector<unsigned> order(lengths.size());
    for (unsigned s = 0; s < order.size(); ++s)
        order[s] = s;
    std::stable_sort(order.begin(), order.end(), [&](unsigned a, unsigned b) { return lengths[a] < lengths[b]; });
    std::vector<std::uint32_t> codes(lengths.size());
    std::uint32_t code = 0, increment = 0;
    unsigned last = 0;
    for (std::size_t i = order.size(); i-- > 0;) {
        code += increment;
        if (lengths[order[i]] != last) {
            last = lengths[order[i]];
            increment = 1u << (16 - last);
        }
        codes[order[i]] = (code >> (16 - last)) & ((1u << last) - 1);
    }
    return codes;
}

struct Tree {
    std::vector<unsigned> lengths;
    std::vector<std::uint32_t> codes;

    explicit Tree(const std::vector<std::size_t>& counts)
        : lengths{codeLengths(counts)}
        , codes{assignCodes(lengths)}
    {
    }

    // The code's first bit is its most significant.
    void write(BitWriter& bits, unsigned symbol) const
    {
        for (unsigned i = lengths[symbol]; i-- > 0;)
            bits.put((codes[symbol] >> i) & 1, 1);
    }

    // Runs of equal lengths, at most 16 to a byte, behind a count byte.
    void writeDescription(BitWriter& bits) const
    {
        std::vector<std::uint8_t> bytes;
        for (std::size_t s = 0; s < lengths.size();) {
            std::size_t run = 1;
            while (s + run < lengths.size() && run < 16 && lengths[s + run] == lengths[s])
                ++run;
            bytes.push_back(static_cast<std::uint8_t>((run - 1) << 4 | (lengths[s] - 1)));
            s += run;
        }
        bits.putByte(static_cast<std::uint8_t>(bytes.size() - 1));
        for (std::uint8_t b : bytes)
            bits.putByte(b);
    }
};

struct Token {
    bool literal;
    std::uint8_t byte;
    unsigned length;
    unsigned distance;
};

std::vector<Token> parse(const std::string& data, unsigned window, unsigned minimum, bool zerosFromBeforeStart)
{
    const unsigned longest = minimum + 63 + 255;
    std::vector<Token> tokens;
    std::size_t i = 0;
    if (zerosFromBeforeStart) {
        while (i < data.size() && i < longest && data[i] == '\0')
            ++i;
        if (i >= minimum)
            tokens.push_back({false, 0, static_cast<unsigned>(i), window / 2});
        else
            i = 0;
    }
    while (i < data.size()) {
        unsigned bestLength = 0, bestDistance = 0;
        const std::size_t reach = std::min<std::size_t>(window, i);
        // Plain search over a bounded set of distances keeps this test tool simple.
        for (std::size_t d = 1; d <= reach && d <= 2048; ++d) {
            unsigned len = 0;
            while (len < longest && i + len < data.size() && data[i + len] == data[i + len - d])
                ++len;
            if (len > bestLength) {
                bestLength = len;
                bestDistance = static_cast<unsigned>(d);
            }
        }
        // Also reach for the far end of the window now and then.
        for (std::size_t d = 2049; d <= reach; d += 61) {
            unsigned len = 0;
            while (len < longest && i + len < data.size() && data[i + len] == data[i + len - d])
                ++len;
            if (len > bestLength) {
                bestLength = len;
                bestDistance = static_cast<unsigned>(d);
            }
        }
        if (bestLength >= minimum) {
            tokens.push_back({false, 0, bestLength, bestDistance});
            i += bestLength;
        } else {
            tokens.push_back({true, static_cast<std::uint8_t>(data[i]), 0, 0});
            ++i;
        }
    }
    return tokens;
}

} // namespace

std::uint16_t implodeFlags(ImplodeOptions options)
{
    return static_cast<std::uint16_t>((options.bigDictionary ? 2 : 0) | (options.literalTree ? 4 : 0));
}

std::string implode(const std::string& data, ImplodeOptions options)
{
    const unsigned lowBits = options.bigDictionary ? 7 : 6;
    const unsigned minimum = options.literalTree ? 3 : 2;
    const std::vector<Token> tokens = parse(data, options.bigDictionary ? 8192 : 4096, minimum, options.zerosFromBeforeStart);

    std::vector<std::size_t> literalCounts(256), lengthCounts(64), distanceCounts(64);
    for (const Token& t : tokens) {
        if (t.literal) {
            ++literalCounts[t.byte];
        } else {
            ++lengthCounts[std::min(t.length - minimum, 63u)];
            ++distanceCounts[(t.distance - 1) >> lowBits];
        }
    }
    const Tree literals{literalCounts}, lengths{lengthCounts}, distances{distanceCounts};

    BitWriter bits;
    if (options.literalTree)
        literals.writeDescription(bits);
    lengths.writeDescription(bits);
    distances.writeDescription(bits);
    for (const Token& t : tokens) {
        if (t.literal) {
            bits.put(1, 1);
            if (options.literalTree)
                literals.write(bits, t.byte);
            else
                bits.put(t.byte, 8);
            continue;
        }
        bits.put(0, 1);
        bits.put((t.distance - 1) & ((1u << lowBits) - 1), lowBits);
        distances.write(bits, (t.distance - 1) >> lowBits);
        const unsigned lengthCode = std::min(t.length - minimum, 63u);
        lengths.write(bits, lengthCode);
        if (lengthCode == 63)
            bits.put(t.length - minimum - 63, 8);
    }
    return bits.take();
}

} // namespace pakexp_test
