// Chains of candidates joined by links in turn strong and weak. A strong link joins two
// candidates of which one at least is true: the two places of a digit in a unit, or the two
// digits of a cell with two. A weak link joins two of which at most one is true: one digit in
// two cells that see each other, or two digits of one cell. From a candidate assumed false, a
// strong link makes the next true, a weak link from a true one makes the next false; a chain
// that starts and ends with a strong link therefore shows that one of its two ends is true, so
// a candidate weakly linked to both ends is false.
// X-chains use one digit only; XY-chains take their strong links inside cells of two digits and
// their weak links between cells; alternating inference chains take any link. Each finder
// takes the shortest chain that removes something, so its length is the least on offer.
#include <algorithm>
#include <array>
#include <bit>
#include <vector>

#include "rater/fruitless_digits.h"
#include "rater/techniques.h"

namespace tessarin::rater {

namespace {

constexpr int kNodes = kCells * kSide;

constexpr int node_of(int cell, int digit) {
    return cell * kSide + digit - 1;
}
constexpr int cell_of_node(int node) {
    return node / kSide;
}
constexpr int digit_of_node(int node) {
    return node % kSide + 1;
}

enum class ChainKind { kOneDigit, kBivalueCells, kAnyLink };

// The links the kind of chain may take, built once for a board.
struct Links {
    std::array<std::vector<int>, kNodes> strong{};
    std::array<std::vector<int>, kNodes> weak{};
    std::vector<int> linked;  // the nodes with some link, whose lists the next build empties
};

bool has(const Board& board, int node) {
    return (board.candidates[cell_of_node(node)] & digit_bit(digit_of_node(node))) != 0;
}

// Only candidates with a strong link take part: a chain reaches a candidate false by a weak
// link and must leave it by a strong one, so one without any is a dead end that no search
// needs, and the searches meet the others in the same order without it.
void build_links(const Board& board, ChainKind kind, int only_digit, Links& links) {
    for (const int node : links.linked) {
        links.strong[static_cast<std::size_t>(node)].clear();
        links.weak[static_cast<std::size_t>(node)].clear();
    }
    links.linked.clear();
    const bool by_units = kind != ChainKind::kBivalueCells;
    const bool in_cells = kind != ChainKind::kOneDigit;
    const int first_digit = only_digit != 0 ? only_digit : 1;
    const int last_digit = only_digit != 0 ? only_digit : kMaxDigit;
    for (int digit = first_digit; digit <= last_digit && by_units; ++digit) {
        const Mask bit = digit_bit(digit);
        for (int unit = 0; unit < kUnits; ++unit) {
            std::array<int, 2> places{-1, -1};
            int count = 0;
            for (const std::uint8_t cell : kTables.cells[unit]) {
                if ((board.candidates[cell] & bit) == 0) continue;
                if (count < 2) places[static_cast<std::size_t>(count)] = cell;
                ++count;
            }
            if (count != 2) continue;
            const int first = node_of(places[0], digit);
            const int second = node_of(places[1], digit);
            links.strong[static_cast<std::size_t>(first)].push_back(second);
            links.strong[static_cast<std::size_t>(second)].push_back(first);
        }
    }
    for (int cell = 0; cell < kCells && in_cells; ++cell) {
        const Mask digits = board.candidates[static_cast<std::size_t>(cell)];
        if (count_digits(digits) != 2) continue;
        const int first = node_of(cell, lowest_digit(digits));
        const int second = node_of(cell, lowest_digit(static_cast<Mask>(digits & (digits - 1))));
        links.strong[static_cast<std::size_t>(first)].push_back(second);
        links.strong[static_cast<std::size_t>(second)].push_back(first);
    }
    // Per digit, the cells whose candidate of it has a strong link, as a set, so that each
    // one's weakly linked peers are read off at once, in cell order.
    std::array<CellBits, kSide> linked_cells{};
    for (int cell = 0; cell < kCells; ++cell) {
        for (Mask rest = board.candidates[static_cast<std::size_t>(cell)]; rest != 0;
             rest &= static_cast<Mask>(rest - 1)) {
            const int digit = lowest_digit(rest);
            if (digit < first_digit || digit > last_digit) continue;
            const int node = node_of(cell, digit);
            if (links.strong[static_cast<std::size_t>(node)].empty()) continue;
            add_cell(linked_cells[static_cast<std::size_t>(digit - 1)], cell);
        }
    }
    for (int digit = first_digit; digit <= last_digit; ++digit) {
        const CellBits& with = linked_cells[static_cast<std::size_t>(digit - 1)];
        for (std::size_t word = 0; word < with.size(); ++word) {
            for (std::uint64_t cells = with[word]; cells != 0; cells &= cells - 1) {
                const int cell = static_cast<int>(word * 64) + std::countr_zero(cells);
                links.linked.push_back(node_of(cell, digit));
                auto& weak = links.weak[static_cast<std::size_t>(node_of(cell, digit))];
                const CellBits& peers = kCellSets.peers[static_cast<std::size_t>(cell)];
                for (std::size_t part = 0; part < with.size(); ++part) {
                    for (std::uint64_t rest = with[part] & peers[part]; rest != 0;
                         rest &= rest - 1) {
                        weak.push_back(
                            node_of(static_cast<int>(part * 64) + std::countr_zero(rest), digit));
                    }
                }
            }
        }
    }
    // Inside a cell every two digits are weakly linked; the XY-chains step between cells.
    if (kind != ChainKind::kAnyLink) return;
    for (int cell = 0; cell < kCells; ++cell) {
        Mask digits = 0;
        for (Mask rest = board.candidates[static_cast<std::size_t>(cell)]; rest != 0;
             rest &= static_cast<Mask>(rest - 1)) {
            if (!links.strong[static_cast<std::size_t>(node_of(cell, lowest_digit(rest)))]
                     .empty()) {
                digits |= static_cast<Mask>(rest & ~(rest - 1));
            }
        }
        for (Mask one = digits; one != 0; one &= static_cast<Mask>(one - 1)) {
            for (Mask other = digits; other != 0; other &= static_cast<Mask>(other - 1)) {
                if (one == other) continue;
                links.weak[static_cast<std::size_t>(node_of(cell, lowest_digit(one)))].push_back(
                    node_of(cell, lowest_digit(other)));
            }
        }
    }
}

// Whether two cells see each other, read from a table: the searches ask it at every end.
struct SeeTable {
    std::array<std::array<bool, kCells>, kCells> of{};

    constexpr SeeTable() {
        for (int cell = 0; cell < kCells; ++cell) {
            for (const std::uint8_t peer : kTables.peers[cell]) of[cell][peer] = true;
        }
    }
};
constexpr SeeTable kSees;

// The candidates false when one of the two ends is true: those weakly linked to both. With one
// digit at both ends, that digit in the cells that see both; with two digits, the other end's
// digit in the start's cell (when the ends share or see each other's cell) and the start's
// digit in the end's cell (when it sees the start's). The start's cell comes first, then its
// peers in order.
std::vector<Removal> removals_between(const Board& board, int start, int end) {
    std::vector<Removal> removals;
    const int start_cell = cell_of_node(start);
    const int end_cell = cell_of_node(end);
    const Mask start_bit = digit_bit(digit_of_node(start));
    const Mask end_bit = digit_bit(digit_of_node(end));
    const auto& sees_end = kSees.of[static_cast<std::size_t>(end_cell)];
    if (start_bit == end_bit) {
        const CellBits& start_peers = kCellSets.peers[static_cast<std::size_t>(start_cell)];
        const CellBits& end_peers = kCellSets.peers[static_cast<std::size_t>(end_cell)];
        for (std::size_t word = 0; word < start_peers.size(); ++word) {
            for (std::uint64_t rest = start_peers[word] & end_peers[word]; rest != 0;
                 rest &= rest - 1) {
                const auto peer = static_cast<int>(word * 64) + std::countr_zero(rest);
                if ((board.candidates[static_cast<std::size_t>(peer)] & start_bit) != 0) {
                    removals.push_back({peer, start_bit});
                }
            }
        }
        return removals;
    }
    const bool ends_see = sees_end[static_cast<std::size_t>(start_cell)];
    const Mask end_weak = start_cell == end_cell ? static_cast<Mask>(kAllDigits & ~end_bit)
                          : ends_see             ? end_bit
                                                 : Mask{0};
    const auto at_start = static_cast<Mask>(board.candidates[start_cell] & ~start_bit & end_weak);
    if (at_start != 0) removals.push_back({start_cell, at_start});
    const auto at_end = static_cast<Mask>(board.candidates[end_cell] & start_bit);
    if (ends_see && at_end != 0) removals.push_back({end_cell, at_end});
    return removals;
}

// The best chain so far: its removals, its nodes in order and its number of links; before one
// is found, links is one more than the most a chain may take.
struct Chain {
    std::vector<Removal> removals;
    std::vector<int> nodes;
    int links = 0;
};

constexpr int kStates = 2 * kNodes;  // state = node * 2 + 1 when the node is true

// Breadth first from start assumed false, over (candidate, true or false) states; stops at the
// first end that removes something, or once chains reach the length of best.
void shortest_from(const Board& board, const Links& links, int start, Chain& best) {
    thread_local std::array<int, kStates> parent{};
    thread_local std::array<int, kStates> depth{};
    // A state is reached in this search when its stamp is this search's, so nothing needs
    // clearing between searches.
    thread_local std::array<unsigned, kStates> stamp{};
    thread_local unsigned search = 0;
    thread_local std::vector<int> queue;
    // After 2^32 searches the stamps wrap: start them again. (cppcheck takes search for the
    // 0 it starts at, not for a thread's count of searches.)
    // cppcheck-suppress knownConditionTrueFalse
    if (++search == 0) {
        stamp.fill(0);
        search = 1;
    }
    queue.clear();
    const int origin = start * 2;
    parent[static_cast<std::size_t>(origin)] = -1;
    stamp[static_cast<std::size_t>(origin)] = search;
    depth[static_cast<std::size_t>(origin)] = 0;
    queue.push_back(origin);
    for (std::size_t next = 0; next < queue.size(); ++next) {
        const int state = queue[next];
        const int node = state / 2;
        const bool is_true = (state & 1) != 0;
        const int links_so_far = depth[static_cast<std::size_t>(state)];
        if (links_so_far + 1 >= best.links) return;
        const auto& out = is_true ? links.weak[static_cast<std::size_t>(node)]
                                  : links.strong[static_cast<std::size_t>(node)];
        for (const int to : out) {
            const int reached = to * 2 + (is_true ? 0 : 1);
            if (stamp[static_cast<std::size_t>(reached)] == search) continue;
            stamp[static_cast<std::size_t>(reached)] = search;
            parent[static_cast<std::size_t>(reached)] = state;
            depth[static_cast<std::size_t>(reached)] = links_so_far + 1;
            queue.push_back(reached);
            if (is_true || to == start) continue;
            // Reached true by a strong link: the chain ends here if it removes something.
            std::vector<Removal> removals = removals_between(board, start, to);
            if (removals.empty()) continue;
            best.removals = std::move(removals);
            best.links = links_so_far + 1;
            best.nodes.clear();
            for (int at = reached; at >= 0; at = parent[static_cast<std::size_t>(at)]) {
                best.nodes.push_back(at / 2);
            }
            return;
        }
    }
}

bool find_chain(const Board& board, Step& step, ChainKind kind, Technique technique,
                int most_links) {
    step.technique = technique;
    thread_local Links links;
    Chain best;
    best.links = std::min(most_links, kStates) + 1;
    const bool one_digit = kind == ChainKind::kOneDigit;
    // A one-digit chain reads only its digit's places: a digit whose places were last searched
    // in vain at least as far is passed over.
    thread_local FruitlessDigits fruitless;
    std::array<CellBits, kSide> keys{};
    if (one_digit) keys = places_of_digits(board);
    const int digits = one_digit ? kMaxDigit : 1;
    for (int round = 1; round <= digits; ++round) {
        const CellBits& key = keys[static_cast<std::size_t>(round - 1)];
        const int reach = best.links;
        if (one_digit && fruitless.known(round, key, reach)) continue;
        build_links(board, kind, one_digit ? round : 0, links);
        const auto start_at = [&](int start) {
            if (!links.strong[static_cast<std::size_t>(start)].empty() && has(board, start)) {
                shortest_from(board, links, start, best);
            }
        };
        // With one digit the linked nodes are its candidates cell by cell, so in node order.
        if (one_digit) {
            for (const int start : links.linked) start_at(start);
        } else {
            for (int start = 0; start < kNodes; ++start) start_at(start);
        }
        if (one_digit && best.links == reach) fruitless.note(round, key, reach);
    }
    if (best.removals.empty()) return false;
    step.removals = best.removals;
    for (auto node = best.nodes.rbegin(); node != best.nodes.rend(); ++node) {
        step.uses.push_back({cell_of_node(*node), digit_bit(digit_of_node(*node))});
    }
    step.length = best.links;
    return true;
}

}  // namespace

bool find_x_chain(const Board& board, Step& step) {
    return find_x_chain_within(board, kStates, step);
}
bool find_xy_chain(const Board& board, Step& step) {
    return find_xy_chain_within(board, kStates, step);
}
bool find_alternating_chain(const Board& board, Step& step) {
    return find_alternating_chain_within(board, kStates, step);
}

bool find_x_chain_within(const Board& board, int most_links, Step& step) {
    return find_chain(board, step, ChainKind::kOneDigit, Technique::kXChain, most_links);
}
bool find_xy_chain_within(const Board& board, int most_links, Step& step) {
    return find_chain(board, step, ChainKind::kBivalueCells, Technique::kXYChain, most_links);
}
bool find_alternating_chain_within(const Board& board, int most_links, Step& step) {
    return find_chain(board, step, ChainKind::kAnyLink, Technique::kAlternatingChain, most_links);
}

}  // namespace tessarin::rater
