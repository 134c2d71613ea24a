/*
 * Encodes and decodes the traced-rays member: a fixed little-endian header, then a payload of
 * LEB128 varints holding zigzag node differences and links, then a HashMix check of the payload.
 * encodeStoredRays builds the payload first, so that its size and check can frame it.
 * decodeStoredRays validates the magic, version, declared size, check and ray count before
 * VarintReader and decodePayload walk the payload, with every read bounded by its end. Decoding
 * fills a local StoredRays and moves it out only when the whole member is read.
 */
#include "rays_member.h"

#include <climits>
#include <cstdint>
#include <cstring>

#include "platform/hash_mix.h"

namespace {

constexpr char kMagic[8] = {'M', 'O', 'R', 'V', 'R', 'A', 'Y', 'S'};
constexpr std::uint32_t kVersion = 2;
// Magic, version, model print, ray count and payload size come to 8 + 4 + 8 + 8 + 8 = 36 bytes;
// the 8-byte check follows the payload.
constexpr std::size_t kHeaderBytes = 8 + 4 + 8 + 8 + 8;

// Writes the least significant byte first on any machine: 0x0102 in 4 bytes gives 02 01 00 00.
void putFixed(std::string& out, std::uint64_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(char((value >> (8 * i)) & 0xff));
}

// Reads back what putFixed wrote; the caller must make sure that at + bytes lies within in.
std::uint64_t fixedAt(const std::string& in, std::size_t at, int bytes)
{
    std::uint64_t value = 0;
    for (int i = 0; i < bytes; ++i)
        value |= std::uint64_t(static_cast<unsigned char>(in[at + std::size_t(i)])) << (8 * i);
    return value;
}

// Seven bits per byte, low bits first, with the high bit set on every byte but the last: 300 gives
// 0xAC 0x02.
void putVarint(std::string& out, std::uint64_t value)
{
    while (value >= 0x80) {
        out.push_back(char((value & 0x7f) | 0x80));
        value >>= 7;
    }
    out.push_back(char(value));
}

// Maps signed to unsigned so that small steps of either sign stay short: 0 gives 0, -1 gives 1, 1
// gives 2 and -2 gives 3; unzigzag inverts it.
std::uint64_t zigzag(std::int64_t value) { return (std::uint64_t(value) << 1) ^ std::uint64_t(value >> 63); }
std::int64_t unzigzag(std::uint64_t value) { return std::int64_t(value >> 1) ^ -std::int64_t(value & 1); }

// The byte count is mixed in after the bytes themselves, so the length is part of the check.
std::uint64_t payloadCheck(const char* data, std::size_t size)
{
    HashMix mix;
    mix.addInts(reinterpret_cast<const unsigned char*>(data), size);
    mix.add(size);
    return mix.value();
}

// Reads the payload varint by varint; every read is checked against its end.
class VarintReader {
public:
    VarintReader(const char* data, std::size_t size) : at(data), end(data + size) {}
    bool next(std::uint64_t& value)
    {
        value = 0;
        // At most ten bytes are read (shifts 0 to 63); a tenth byte that still has its high bit
        // set is refused.
        for (int shift = 0; shift < 64; shift += 7) {
            if (at == end)
                return false;
            const auto byte = static_cast<unsigned char>(*at++);
            value |= std::uint64_t(byte & 0x7f) << shift;
            if (!(byte & 0x80))
                return true;
        }
        return false;  // longer than any 64-bit value
    }
    std::size_t left() const { return std::size_t(end - at); }
    bool done() const { return at == end; }

private:
    const char* at;
    const char* end;
};

bool decodePayload(VarintReader& in, std::uint64_t count, std::uint64_t maxNodes, std::vector<std::vector<int>>& rays,
                   std::vector<std::vector<std::uint16_t>>& links, std::string& reason)
{
    rays.reserve(count);
    links.reserve(count);
    for (std::uint64_t r = 0; r < count; ++r) {
        std::uint64_t nodes = 0;
        // Every node takes at least one byte, so a node count above the bytes left is refused
        // before any memory is reserved from it.
        if (!in.next(nodes) || nodes > in.left()) {  // a node takes one byte at least
            reason = "ray " + std::to_string(r + 1) + " is cut short";
            return false;
        }
        if (nodes > maxNodes) {
            reason = "ray " + std::to_string(r + 1) + " has more nodes than the grid";
            return false;
        }
        std::vector<int>& ray = rays.emplace_back();
        std::vector<std::uint16_t>& steps = links.emplace_back();
        ray.reserve(nodes);
        steps.reserve(nodes > 0 ? nodes - 1 : 0);
        std::int64_t node = 0;
        for (std::uint64_t k = 0; k < nodes; ++k) {
            std::uint64_t value = 0;
            if (!in.next(value)) {
                reason = "ray " + std::to_string(r + 1) + " is cut short";
                return false;
            }
            // The first node as it is, each other as a step from the one before.
            const std::int64_t step = k == 0 ? 0 : unzigzag(value);
            // The first node must fit an int as it is; each step, and the node it reaches, must
            // lie within 0..INT_MAX, all checked in 64 bits. For example, nodes 10, 12, 9 arrive
            // as 10, zigzag(2) = 4 and zigzag(-3) = 5.
            const bool inRange = k == 0 ? value <= std::uint64_t(INT_MAX)
                                        : step >= -std::int64_t(INT_MAX) && step <= INT_MAX &&
                                              node + step >= 0 && node + step <= INT_MAX;
            // node may take an out-of-range value here, but it is pushed only after inRange has
            // passed.
            node = k == 0 ? std::int64_t(value) : node + step;
            if (!inRange) {
                reason = "ray " + std::to_string(r + 1) + " names a node beyond any grid";
                return false;
            }
            ray.push_back(int(node));
            if (k == 0)
                continue;
            // Each node after the first is followed by its link, so a ray of n nodes carries n - 1
            // links.
            std::uint64_t link = 0;
            if (!in.next(link)) {
                reason = "ray " + std::to_string(r + 1) + " is cut short";
                return false;
            }
            if (link > UINT16_MAX) {
                reason = "ray " + std::to_string(r + 1) + " names a link beyond any node's";
                return false;
            }
            steps.push_back(std::uint16_t(link));
        }
    }
    // Bytes left after the declared number of rays make the member invalid.
    if (!in.done()) {
        reason = std::to_string(in.left()) + " bytes follow the last ray";
        return false;
    }
    return true;
}

}  // namespace

std::string encodeStoredRays(std::uint64_t modelPrint, const std::vector<std::vector<int>>& rays,
                             const std::vector<std::vector<std::uint16_t>>& links)
{
    std::string payload;
    for (std::size_t r = 0; r < rays.size(); ++r) {
        const std::vector<int>& ray = rays[r];
        putVarint(payload, ray.size());
        for (std::size_t k = 0; k < ray.size(); ++k) {
            if (k == 0) {
                // The first node is stored as the unsigned 32-bit pattern of the int.
                putVarint(payload, std::uint64_t(std::uint32_t(ray[0])));
                continue;
            }
            putVarint(payload, zigzag(std::int64_t(ray[k]) - std::int64_t(ray[k - 1])));
            // A missing link entry is written as 0, so rays and links lists of different lengths
            // still encode.
            putVarint(payload, r < links.size() && k - 1 < links[r].size() ? links[r][k - 1] : 0);
        }
    }
    // The header goes in the order that decodeStoredRays reads it: magic, version, model print,
    // ray count, payload size.
    std::string out(kMagic, sizeof kMagic);
    putFixed(out, kVersion, 4);
    putFixed(out, modelPrint, 8);
    putFixed(out, rays.size(), 8);
    putFixed(out, payload.size(), 8);
    out += payload;
    putFixed(out, payloadCheck(payload.data(), payload.size()), 8);
    return out;
}

bool decodeStoredRays(const std::string& bytes, std::uint64_t rayCount, std::uint64_t maxNodes, StoredRays& stored,
                      std::string& reason)
{
    // Too short to hold a header and a check, or the magic does not match.
    if (bytes.size() < kHeaderBytes + 8 || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) {
        reason = "it is not a member of rays";
        return false;
    }
    const std::uint64_t version = fixedAt(bytes, 8, 4);
    if (version != kVersion) {
        reason = "its format " + std::to_string(version) + " is unknown";
        return false;
    }
    // The count sits at offset 20 and the payload size at 28, after the magic (0), the version (8)
    // and the model print (12).
    const std::uint64_t count = fixedAt(bytes, 20, 8), payloadBytes = fixedAt(bytes, 28, 8);
    // The subtraction cannot wrap, since the size was checked above to be at least 44; a match
    // makes payloadBytes a bound for every later read.
    if (payloadBytes != bytes.size() - kHeaderBytes - 8) {
        reason = "it holds " + std::to_string(bytes.size()) + " bytes, not the " +
                 std::to_string(payloadBytes + kHeaderBytes + 8) + " it declares";
        return false;
    }
    const char* payload = bytes.data() + kHeaderBytes;
    if (payloadCheck(payload, payloadBytes) != fixedAt(bytes, kHeaderBytes + payloadBytes, 8)) {
        reason = "its bytes are damaged";
        return false;
    }
    // The ray count must equal the count the caller expects from the survey.
    if (count != rayCount) {
        reason = "it holds " + std::to_string(count) + " rays for the survey's " + std::to_string(rayCount) +
                 " receivers";
        return false;
    }
    StoredRays read;
    read.modelPrint = fixedAt(bytes, 12, 8);
    VarintReader in(payload, payloadBytes);
    if (!decodePayload(in, count, maxNodes, read.rays, read.links, reason))
        return false;
    // stored is assigned only here, so any refusal leaves it as it was.
    stored = std::move(read);
    return true;
}
