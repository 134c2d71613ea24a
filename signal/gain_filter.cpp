/*
 * Wraps liquid-dsp's automatic gain control and IIR filter design for one trace of doubles,
 * converting to single precision and back. agcTrace initialises a gain control object from the
 * whole trace and runs it over the same samples. highPassFilter and lowPassFilter share
 * butterworth, which validates the order and cut-off, designs a Butterworth filter in second-order
 * sections, checks its pass-band gain, filters sample by sample and rejects non-finite output.
 * refuse is the common failure exit: it fills the optional error text and returns false.
 */
#include "signal/gain_filter.h"

#include <cmath>
#include <complex>
#include <cstdio>

#include <liquid/liquid.h>

void agcTrace(const std::vector<double>& in, std::vector<double>& out)
{
    out.clear();
    // The gain estimate of an empty trace is undefined in the library.
    if (in.empty())
        return;
    const unsigned int n = static_cast<unsigned int>(in.size());
    // liquid's real-valued objects work on float, so the samples are narrowed here and widened
    // back when copied to out.
    std::vector<float> x(in.begin(), in.end());
    std::vector<float> y(n);
    agc_rrrf q = agc_rrrf_create();
    // The gain is initialised from the whole block before that same block is filtered.
    agc_rrrf_init(q, x.data(), n);
    agc_rrrf_squelch_enable(q);
    agc_rrrf_execute_block(q, x.data(), n, y.data());
    agc_rrrf_destroy(q);
    out.assign(y.begin(), y.end());
}

namespace {

// Returns false so each check can end with return refuse(...); error may be null, and then only
// the false result is given.
bool refuse(std::string* error, const char* why)
{
    if (error)
        *error = why;
    return false;
}

bool butterworth(liquid_iirdes_bandtype band, const std::vector<double>& in, unsigned int order,
                 double cutoff, std::vector<double>& out, std::string* error)
{
    // out is emptied before any check, so every refusal leaves it empty.
    out.clear();
    if (order == 0)
        return refuse(error, "The filter order must be at least 1");
    // Written as a negated range so that a NaN cut-off, which fails both comparisons, is refused
    // too.
    if (!(cutoff > 0.0 && cutoff < 0.5))
        return refuse(error, "The cut-off frequency must lie between 0 and half the sampling rate");

    // The arguments after the cut-off are the centre frequency (0), the pass-band ripple (1 dB)
    // and the stop-band attenuation (30 dB) of liquid's prototype design.
    iirfilt_rrrf q = iirfilt_rrrf_create_prototype(LIQUID_IIRDES_BUTTER, band, LIQUID_IIRDES_SOS, order,
                                                   static_cast<float>(cutoff), 0.0f, 1.0f, 30.0f);
    if (!q)
        return refuse(error, "The filter cannot be designed");

    // High orders with extreme cut-offs collapse to a zero (or NaN) filter in
    // single precision: check the gain at the middle of the pass band.
    liquid_float_complex H;
    // The pass band's middle is taken as DC for a low pass and as the Nyquist frequency 0.5 for a
    // high pass. A sound Butterworth design has gain 1 there, and anything outside [0.5, 2] is
    // refused.
    iirfilt_rrrf_freqresponse(q, band == LIQUID_IIRDES_LOWPASS ? 0.0f : 0.5f, &H);
    const float gain = std::abs(std::complex<float>(H));
    if (!std::isfinite(gain) || gain < 0.5f || gain > 2.0f) {
        iirfilt_rrrf_destroy(q);
        return refuse(error, "The filter order is too high for this cut-off frequency");
    }

    // The design is printed to standard output and flushed straight away.
    iirfilt_rrrf_print(q);
    std::fflush(stdout);
    out.reserve(in.size());
    bool finite = true;
    for (double sample : in) {
        float y = 0.0f;
        iirfilt_rrrf_execute(q, static_cast<float>(sample), &y);
        // Filtering runs to the end even after a non-finite value; the flag only decides the
        // result afterwards.
        finite = finite && std::isfinite(y);
        out.push_back(static_cast<double>(y));
    }
    iirfilt_rrrf_destroy(q);
    if (!finite) {
        out.clear();
        return refuse(error, "The filter output is not finite");
    }
    return true;
}

}  // namespace

bool highPassFilter(const std::vector<double>& in, unsigned int order, double cutoff,
                    std::vector<double>& out, std::string* error)
{
    return butterworth(LIQUID_IIRDES_HIGHPASS, in, order, cutoff, out, error);
}

bool lowPassFilter(const std::vector<double>& in, unsigned int order, double cutoff,
                   std::vector<double>& out, std::string* error)
{
    return butterworth(LIQUID_IIRDES_LOWPASS, in, order, cutoff, out, error);
}
