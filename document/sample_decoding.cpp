/*
 * Turns raw trace bytes into doubles for each sample format, and gives the byte span each format
 * takes. The caller checks that span against the view before decodeSamples reads it. Fixed-width
 * types are decoded sample by sample, and packed 20-bit data by groups. Every read goes through
 * the view's accessors, so byte order follows the view.
 */
#include "sample_decoding.h"

#include <cmath>
#include <cstring>

#include "platform/system_memory.h"

namespace {

// Four packed samples share one 16-bit exponent word and four 16-bit mantissas: 2 + 4 × 2 = 10
// bytes.
constexpr std::uint64_t kPackedGroupSamples = 4;
constexpr std::uint64_t kPackedGroupBytes = 10;

// Bytes of one sample of the fixed-width types.
std::uint64_t fixedSampleBytes(SampleType type)
{
    switch (type) {
    case SampleType::Int16:
        return 2;
    case SampleType::Float64:
        return 8;
    default:
        return 4;
    }
}

void decodePackedFloat20(const ByteView& view, std::uint64_t offset, std::uint64_t count, std::vector<double>& out)
{
    for (std::uint64_t k = 0; k < count; ++k) {
        // Sample k lies in group k / 4, slot k % 4. For k = 6 that is slot 2 of the second group:
        // its exponent sits in bits 8–11 of the word at offset + 10, and its mantissa at offset +
        // 16.
        const std::uint64_t group = offset + (k / kPackedGroupSamples) * kPackedGroupBytes;
        const unsigned int slot = static_cast<unsigned int>(k % kPackedGroupSamples);
        const int exponent = (view.u16At(group) >> (4 * slot)) & 0xf;
        const auto mantissa = static_cast<std::int16_t>(view.u16At(group + 2 + 2 * slot));
        out[k] = std::ldexp(double(mantissa), exponent);  // at most 2^30: exact
    }
}

}  // namespace

std::uint64_t sampleDataBytes(std::uint64_t count, SampleType type)
{
    if (type != SampleType::PackedFloat20)
        return count * fixedSampleBytes(type);
    const std::uint64_t rest = count % kPackedGroupSamples;
    // A partial last group takes its exponent word plus 2 bytes per mantissa, so 6 samples take 10
    // + 2 + 4 = 16 bytes.
    return count / kPackedGroupSamples * kPackedGroupBytes + (rest == 0 ? 0 : 2 + 2 * rest);
}

double ibmToDouble(std::uint32_t bits)
{
    const std::uint32_t fraction = bits & 0x00ffffffu;
    // A zero fraction reads as zero whatever the sign and exponent bits hold.
    if (fraction == 0)
        return 0.0;
    const int exponent = int((bits >> 24) & 0x7f) - 64;
    // The 24-bit fraction is read as an integer, so the scale 16^exponent × 2^-24 becomes
    // 2^(4·exponent − 24).
    const double magnitude = std::ldexp(double(fraction), 4 * exponent - 24);
    return (bits & 0x80000000u) ? -magnitude : magnitude;
}

void decodeSamples(const ByteView& view, std::uint64_t offset, std::uint64_t count, SampleType type,
                   std::vector<double>& out)
{
    out.resize(count);
    if (type == SampleType::PackedFloat20) {
        decodePackedFloat20(view, offset, count, out);
        return;
    }
    const std::uint64_t step = fixedSampleBytes(type);
    for (std::uint64_t k = 0; k < count; ++k) {
        const std::uint64_t at = offset + k * step;
        switch (type) {
        case SampleType::Int16:
            out[k] = static_cast<std::int16_t>(view.u16At(at));
            break;
        case SampleType::Int32:
            out[k] = static_cast<std::int32_t>(view.u32At(at));
            break;
        case SampleType::Float32: {
            const std::uint32_t raw = view.u32At(at);
            float value;
            std::memcpy(&value, &raw, sizeof value);
            out[k] = value;
            break;
        }
        case SampleType::Float64: {
            const std::uint64_t raw = view.u64At(at);
            double value;
            std::memcpy(&value, &raw, sizeof value);
            out[k] = value;
            break;
        }
        case SampleType::IbmFloat32:
            out[k] = ibmToDouble(view.u32At(at));
            break;
        case SampleType::PackedFloat20:
            break;  // decoded above
        }
    }
}

bool samplesFitInMemory(std::uint64_t count, std::string& message)
{
    const std::uint64_t installed = physicalMemoryBytes();
    const std::uint64_t needed = count * sizeof(double);  // count < 2^40: the file holds the samples
    // An installed size reported as 0 lets the load go ahead.
    if (installed == 0 || needed <= installed)
        return true;
    message = "the traces hold " + std::to_string(count) + " samples, which need " +
              std::to_string(needed >> 20) + " MB of memory, more than the " + std::to_string(installed >> 20) +
              " MB of this computer";
    return false;
}
