#include "Mutator.hpp"

#include <algorithm>
#include <array>
#include <set>

namespace kestrune::fuzz {
namespace {

constexpr std::size_t largestPool = 256;
constexpr std::size_t mostTokens = 512;

// Bytes that end texts, open nesting, separate or escape in the formats the targets read.
constexpr char specialByteList[] = "\x00\x01\x7f\x80\xff\"{}[]\\:,\n\r\t%=;/@.-+0 \xc3\xe2\xed\xf4";
constexpr std::string_view specialBytes{specialByteList, sizeof specialByteList - 1};

// Numbers at the edges of the types the readers range-check into.
constexpr std::array edgeNumbers{
    std::string_view("0"),
    std::string_view("-1"),
    std::string_view("-0"),
    std::string_view("255"),
    std::string_view("256"),
    std::string_view("65535"),
    std::string_view("65536"),
    std::string_view("2147483647"),
    std::string_view("2147483648"),
    std::string_view("4294967296"),
    std::string_view("1e309"),
    std::string_view("-1e309"),
    std::string_view("0.5"),
    std::string_view("9223372036854775807"),
    std::string_view("18446744073709551616"),
};

bool isWordByte(unsigned char byte) {
    return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') ||
           byte == '_' || byte == '-' || byte == '.';
}

bool isDigit(char byte) {
    return byte >= '0' && byte <= '9';
}

// The corpus's words and quoted texts, each at most 40 bytes, in a fixed order.
std::vector<std::string> tokensOf(const std::vector<std::string>& corpus) {
    std::set<std::string> found;
    for (const std::string& input : corpus) {
        for (std::size_t start = 0; start < input.size();) {
            std::size_t end = start;
            if (input[start] == '"') {
                end = input.find('"', start + 1);
                end = end == std::string::npos ? input.size() : end + 1;
            } else {
                while (end < input.size() && isWordByte(static_cast<unsigned char>(input[end]))) {
                    ++end;
                }
            }
            if (end == start) {
                ++start;
                continue;
            }
            if (end - start >= 2 && end - start <= 40) {
                found.insert(input.substr(start, end - start));
            }
            start = end;
        }
    }
    std::vector<std::string> tokens(found.begin(), found.end());
    if (tokens.size() > mostTokens) {
        tokens.resize(mostTokens);
    }
    return tokens;
}

} // namespace

Mutator::Mutator(std::vector<std::string> corpus, std::uint64_t seed, std::size_t largestInput)
    : random_(seed)
    , largestInput_(largestInput)
    , pool_(std::move(corpus))
    , corpusSize_(pool_.size())
    , tokens_(tokensOf(pool_)) {}

std::size_t Mutator::below(std::size_t bound) {
    return bound == 0 ? 0 : static_cast<std::size_t>(random_() % bound);
}

std::string_view Mutator::pick() {
    return pool_[below(pool_.size())];
}

void Mutator::keep(std::string input) {
    if (pool_.size() < corpusSize_ + largestPool) {
        pool_.push_back(std::move(input));
    } else {
        // Replaces an earlier kept input; the corpus itself always stays.
        pool_[corpusSize_ + below(largestPool)] = std::move(input);
    }
}

std::string Mutator::next() {
    std::string input(pick());
    const std::size_t count = 1 + below(4);
    for (std::size_t round = 0; round < count; ++round) {
        mutate(input);
    }
    if (input.size() > largestInput_) {
        input.resize(largestInput_);
    }
    return input;
}

void Mutator::mutate(std::string& input) {
    const std::size_t at = below(input.size() + 1);
    const auto randomByte = [this] { return static_cast<char>(below(256)); };
    switch (below(11)) {
    case 0: // flip one bit
        if (!input.empty()) {
            input[at % input.size()] = static_cast<char>(input[at % input.size()] ^ (1 << below(8)));
        }
        break;
    case 1: // any byte
        if (!input.empty()) {
            input[at % input.size()] = randomByte();
        }
        break;
    case 2: // a byte that means something to a format
        if (!input.empty()) {
            input[at % input.size()] = specialBytes[below(specialBytes.size())];
        } else {
            input.push_back(specialBytes[below(specialBytes.size())]);
        }
        break;
    case 3: // cut a range
        input.erase(at, 1 + below(16));
        break;
    case 4: // insert random bytes
        for (std::size_t count = 1 + below(8); count > 0; --count) {
            input.insert(input.begin() + static_cast<std::ptrdiff_t>(at), randomByte());
        }
        break;
    case 5: { // copy a range of the input elsewhere in it
        const std::size_t from = below(input.size() + 1);
        const std::string piece = input.substr(from, 1 + below(32));
        input.insert(at, piece);
        break;
    }
    case 6: { // the start of this input, the end of another
        const std::string_view other = pick();
        const std::size_t from = below(other.size() + 1);
        input = input.substr(0, at) + std::string(other.substr(from));
        break;
    }
    case 7: // a word or text of the corpus
        if (!tokens_.empty()) {
            input.insert(at, tokens_[below(tokens_.size())]);
        }
        break;
    case 8: { // a number at the edge of a range, in place of one
        auto start = std::find_if(input.begin() + static_cast<std::ptrdiff_t>(at), input.end(), isDigit);
        if (start == input.end()) {
            start = std::find_if(input.begin(), input.end(), isDigit);
        }
        const auto end = std::find_if_not(start, input.end(), isDigit);
        const std::string_view number = edgeNumbers[below(edgeNumbers.size())];
        input.replace(start, end, number.begin(), number.end());
        break;
    }
    case 9: { // repeat a range many times: sizes and nesting beyond the limits
        const std::size_t from = below(input.size() + 1);
        const std::string piece = input.substr(from, 1 + below(8));
        const std::size_t times = 1 + below(4096);
        std::string repeated;
        for (std::size_t count = 0; count < times && repeated.size() < largestInput_; ++count) {
            repeated += piece;
        }
        input.insert(at, repeated);
        break;
    }
    default: // cut the end off
        input.resize(at);
        break;
    }
}

} // namespace kestrune::fuzz
