// Synthesises the game's sound effects and its music loop as 16-bit mono WAV files.
// Every random choice comes from a fixed seed, so a run always writes the same bytes.
//
// Usage: synth_sounds OUTDIR
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

namespace {

// Builds each effect as a list of doubles at 22050 samples a second and saves it as a WAV file. A
// sound function makes a Clip, either empty and growing or a loop of fixed length, and the add_
// functions mix tones, filtered noise and voice syllables into it by plain summing. finish then
// removes any offset, scales the mix to a peak level and turns it into 16-bit samples, so the
// amplitudes inside one sound matter only relative to each other. main walks the sound list, whose
// order gives the file numbers, adds the music loop and stops at the first file it cannot write.
constexpr int kRate = 22050;
constexpr double kPi = std::numbers::pi;

// Rounds to the nearest sample, so 0.005 s, or 110.25 samples, becomes 110. A negative time gives
// a negative index, which Clip::add wraps in a loop and drops in a one-shot.
long samples_for(double seconds) { return std::lround(seconds * kRate); }

// Equal temperament around note 69 at 440 Hz: twelve steps double the frequency, so note 81 gives
// 880 Hz.
double midi_hz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

// splitmix64: the standard distributions differ between library vendors, this does not.
class Rng {
 public:
  explicit Rng(std::uint64_t seed) : state_(seed) {}
  std::uint64_t next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // The shift leaves 53 bits, as many as a double holds exactly, and the factor is 2 to the power
  // -53. The result can be 0 but stays below 1.
  double uniform() { return double(next() >> 11) * 0x1.0p-53; }
  double uniform(double lo, double hi) { return lo + (hi - lo) * uniform(); }
  double bipolar() { return uniform(-1.0, 1.0); }

 private:
  std::uint64_t state_;
};

// A clip being built. In a loop, whatever runs past the end continues at the start.
struct Clip {
  std::vector<double> s;
  bool loop = false;

  // A loop needs its final length here, because add never grows it and takes the index modulo that
  // length, which must therefore not be zero.
  Clip(long samples, bool is_loop) : s(std::size_t(samples), 0.0), loop(is_loop) {}
  static Clip one_shot() { return Clip(0, false); }
  static Clip loop_of(double seconds) { return Clip(samples_for(seconds), true); }
  double length() const { return double(s.size()) / kRate; }

  // A one-shot grows to hold whatever is added, so no event is cut short by a length guessed too low.
  void add(long i, double v) {
    const long n = long(s.size());
    if (loop) {
      // The remainder of a negative index is negative in C++, so n is added before the second
      // modulo. With n = 10, index -3 gives -3, then 7, the third sample from the end.
      s[std::size_t(((i % n) + n) % n)] += v;
    } else if (i >= 0) {
      // Growing to i + 1 fills any stretch skipped over with zeros, so events may be added in any
      // order and with pauses between them.
      if (i >= n) s.resize(std::size_t(i) + 1, 0.0);
      s[std::size_t(i)] += v;
    }
  }
};

// Linear attack and release around an optional exponential decay: zero at both ends, so no clicks.
struct Envelope {
  double attack = 0.005;
  double release = 0.03;
  double decay = 0;  // time constant in seconds; 0 holds the level
};

double envelope_at(const Envelope& e, double t, double length) {
  // Times outside the event give zero, and the end itself counts as outside.
  if (t < 0 || t >= length) return 0;
  double g = 1;
  // Attack and release are combined by taking the smaller, so they may overlap in a short event,
  // which then never reaches full level. A bell of 0.07 s with a release of 0.08 s tops out near
  // 0.84 before its decay is applied.
  if (e.attack > 0) g = std::min(g, t / e.attack);
  if (e.release > 0) g = std::min(g, (length - t) / e.release);
  // The decay multiplies the ramps instead of replacing them: after one time constant the level is
  // down to about 37 %, and the release still takes what is left to zero.
  if (e.decay > 0) g *= std::exp(-t / e.decay);
  return g;
}

struct Partial {
  double ratio;  // to the fundamental, at least 1
  double amp;
};

struct Tone {
  double start = 0, length = 0.2;
  // The glide multiplies by a ratio, so both frequencies must be above zero for it; that is why 0
  // can stand for no glide.
  double freq = 440, freq_end = 0;  // exponential glide to freq_end when it is set
  double amp = 1;
  Envelope env;
  std::vector<Partial> partials{{1, 1}};
  double vibrato_hz = 0, vibrato_semitones = 0;
};

// Mixes one tone into the clip sample by sample. The phase is summed up from the momentary
// frequency instead of being computed as frequency times time, which would jump in pitch and phase
// as soon as a glide or vibrato changes the frequency.
void add_tone(Clip& c, const Tone& t) {
  const long first = samples_for(t.start);
  const long n = samples_for(t.length);
  double phase = 0;
  for (long i = 0; i < n; ++i) {
    const double time = double(i) / kRate;
    // Equal times cover equal musical intervals: a glide from 520 to 1250 Hz passes about 806 Hz
    // at half time, not 885.
    double f = t.freq_end > 0 ? t.freq * std::pow(t.freq_end / t.freq, time / t.length) : t.freq;
    if (t.vibrato_hz > 0) {
      f *= std::pow(2.0, t.vibrato_semitones / 12.0 * std::sin(2 * kPi * t.vibrato_hz * time));
    }
    double v = 0;
    for (const Partial& p : t.partials) {
      // Partials at or above 9922.5 Hz are left out, as those past half the sample rate would fold
      // back as wrong lower pitches. The test runs for each sample because f moves. For a bell at
      // 2637 Hz the 5.4 partial would lie near 14240 Hz and is skipped.
      if (p.ratio * f >= 0.45 * kRate) continue;
      // Upper partials die away sooner, as on anything struck or plucked.
      const double fade = t.env.decay > 0 ? std::exp(-time * (std::sqrt(p.ratio) - 1) / t.env.decay) : 1;
      // The phase is left to grow without wrapping at a full turn. Wrapping it would make partials
      // with a fractional ratio, such as 2.76, jump at each wrap.
      v += p.amp * fade * std::sin(p.ratio * phase);
    }
    c.add(first + i, t.amp * envelope_at(t.env, time, t.length) * v);
    // Advancing after the sample is used makes the tone begin at phase zero, where the sine is
    // zero too.
    phase += 2 * kPi * f / kRate;
  }
}

// Topology-preserving state-variable filter: stays stable while its centre moves.
class Svf {
 public:
  // Changes only the coefficients and leaves the filter's memory alone, so it can be called before
  // each sample of a sweep. The centre is capped at 9922.5 Hz because the tangent runs off to
  // infinity at half the sample rate. A larger q gives a narrower band and must not be zero.
  void tune(double hz, double q) {
    g_ = std::tan(kPi * std::min(hz, 0.45 * kRate) / kRate);
    k_ = 1.0 / q;
  }
  // Band-pass with unity gain at the centre.
  double band(double x) {
    // These factors solve the filter's feedback loop for the current sample directly, with no
    // one-sample delay in it. They depend on g_ and k_, so tune has to come first; with g_ still 0
    // the output is zero.
    const double a1 = 1.0 / (1.0 + g_ * (g_ + k_));
    const double a2 = g_ * a1;
    const double a3 = g_ * a2;
    const double v3 = x - ic2_;
    const double v1 = a1 * ic1_ + a2 * v3;
    const double v2 = ic2_ + a2 * ic1_ + a3 * v3;
    // Both memories move to twice the new value minus the old one, the trapezoidal integration
    // step. They must be updated after v1 and v2 are computed, since both of those read the old
    // state.
    ic1_ = 2 * v1 - ic1_;
    ic2_ = 2 * v2 - ic2_;
    return k_ * v1;
  }

 private:
  double g_ = 0, k_ = 1, ic1_ = 0, ic2_ = 0;
};

struct NoiseBurst {
  double start = 0, length = 0.2;
  double amp = 1;
  Envelope env;
  double centre = 1000, centre_end = 0, q = 0.7;  // band-pass, swept exponentially when centre_end is set
  std::uint64_t seed = 1;
};

// Each burst starts its own generator and an empty filter, so its sound depends on its fields
// alone and not on what was added before it. Two bursts with the same seed use the same noise,
// which is why callers hand out different seeds.
void add_noise(Clip& c, const NoiseBurst& b) {
  Rng rng(b.seed);
  Svf filter;
  const long first = samples_for(b.start);
  const long n = samples_for(b.length);
  for (long i = 0; i < n; ++i) {
    const double time = double(i) / kRate;
    const double centre = b.centre_end > 0 ? b.centre * std::pow(b.centre_end / b.centre, time / b.length) : b.centre;
    // The filter is retuned for each sample because the centre may be sweeping.
    filter.tune(centre, b.q);
    c.add(first + i, b.amp * envelope_at(b.env, time, b.length) * filter.band(rng.bipolar()));
  }
}

// A noise bed that repeats without a seam: the noise itself is one loop long, the filter runs over it
// twice and only the second pass is kept, so the filter state at the end matches the start. The
// centre and gain are functions of the position in the loop (0..1) and must be periodic in it.
void add_noise_bed(Clip& c, std::uint64_t seed, double q, const std::function<double(double)>& centre,
                   const std::function<double(double)>& gain) {
  // The bed covers the clip's whole present length and adds to the samples directly, so it needs a
  // clip made with loop_of; on an empty one-shot it would add nothing.
  Rng rng(seed);
  const long n = long(c.s.size());
  std::vector<double> white(static_cast<std::size_t>(n));
  for (double& w : white) w = rng.bipolar();
  Svf filter;
  for (int pass = 0; pass < 2; ++pass) {
    for (long i = 0; i < n; ++i) {
      const double at = double(i) / double(n);
      filter.tune(centre(at), q);
      const double v = filter.band(white[std::size_t(i)]);
      // The first pass only warms up the filter. Gain is applied after filtering, so it does not
      // disturb the state carried from one pass to the next.
      if (pass == 1) c.s[std::size_t(i)] += gain(at) * v;
    }
  }
}

// The number of cycles must be whole for the value at 1 to meet the value at 0; a half cycle left
// over would put a step into centre or gain at the seam.
double periodic(double at, double cycles) { return std::sin(2 * kPi * cycles * at); }

// ---- Instruments -------------------------------------------------------------------------------

Tone bell(double start, double freq, double amp, double length = 0.6) {
  // The decay follows the length, so any bell has fallen to about 5 % by its end whatever its
  // duration. The upper partials are no whole multiples of the pitch, which gives the metallic
  // colour.
  return Tone{.start = start, .length = length, .freq = freq, .amp = amp,
              .env = {.attack = 0.003, .release = 0.08, .decay = length / 3},
              .partials = {{1, 1}, {2.76, 0.22}, {5.4, 0.06}}};
}

// The decay is fixed at 0.35 s, so the length only decides where the note is cut off by its
// release, not how fast it fades.
Tone mallet(double start, double freq, double amp, double length) {
  return Tone{.start = start, .length = length, .freq = freq, .amp = amp,
              .env = {.attack = 0.006, .release = 0.05, .decay = 0.35},
              .partials = {{1, 1}, {2, 0.12}, {3, 0.05}, {4, 0.1}}};
}

// Fades much faster than the mallet: after 0.5 s a note is down to about 3 %, so long plucks
// overlap without piling up.
Tone pluck(double start, double freq, double amp, double length) {
  return Tone{.start = start, .length = length, .freq = freq, .amp = amp,
              .env = {.attack = 0.004, .release = 0.04, .decay = 0.14},
              .partials = {{1, 1}, {2, 0.45}, {3, 0.2}, {4, 0.08}}};
}

// A rounded bubble-like pop that slides from one pitch to another.
Tone bloop_tone(double start, double from_hz, double to_hz, double amp, double length) {
  return Tone{.start = start, .length = length, .freq = from_hz, .freq_end = to_hz, .amp = amp,
              .env = {.attack = 0.004, .release = 0.03, .decay = length / 2.5},
              .partials = {{1, 1}, {2, 0.18}}};
}

// Short water bubbles and oil glugs: a sine that rises quickly, like a bubble's resonance.
void add_bubbles(Clip& c, std::uint64_t seed, int count, double from, double to, double lo_hz, double hi_hz,
                 double amp) {
  // Only the starts are kept between from and to; a bubble can ring up to 0.06 s past the end,
  // which wraps round in a loop and lengthens a one-shot.
  Rng rng(seed);
  for (int i = 0; i < count; ++i) {
    const double f = rng.uniform(lo_hz, hi_hz);
    const double len = rng.uniform(0.03, 0.06);
    // Members in braces are evaluated from left to right, so the start is drawn before the
    // loudness. Adding, removing or moving a draw changes all the later bubbles of that seed.
    add_tone(c, Tone{.start = rng.uniform(from, to), .length = len, .freq = f, .freq_end = f * 1.6,
                     .amp = amp * rng.uniform(0.4, 1.0), .env = {.attack = 0.003, .release = 0.01, .decay = 0.015}});
  }
}

// Tiny bright ticks, mostly quiet: the crackle of hot oil or of crisp food.
void add_crackles(Clip& c, std::uint64_t seed, int count, double from, double to, double lo_hz, double hi_hz,
                  double amp) {
  Rng rng(seed);
  for (int i = 0; i < count; ++i) {
    // Squaring this draw is what keeps most ticks quiet: 0.5 gives 0.4 of the full amplitude,
    // while 0.9 gives about 0.85.
    const double loud = rng.uniform();
    add_noise(c, NoiseBurst{.start = rng.uniform(from, to), .length = rng.uniform(0.004, 0.014),
                            .amp = amp * (0.2 + 0.8 * loud * loud),
                            .env = {.attack = 0.0005, .release = 0.002, .decay = 0.003},
                            .centre = rng.uniform(lo_hz, hi_hz), .q = 1.4, .seed = rng.next()});
  }
}

// Three layers make the bite: a short band of noise, six ticks and a falling thump. The ticks use
// seed + 1, so callers placing several crunches should keep their seeds at least two apart.
void add_crunch(Clip& c, double start, std::uint64_t seed, double amp) {
  add_noise(c, NoiseBurst{.start = start, .length = 0.12, .amp = amp,
                          .env = {.attack = 0.003, .release = 0.03, .decay = 0.04},
                          .centre = 1800, .q = 0.7, .seed = seed});
  add_crackles(c, seed + 1, 6, start, start + 0.07, 2500, 5000, amp * 0.8);
  add_tone(c, Tone{.start = start, .length = 0.08, .freq = 160, .freq_end = 90, .amp = amp * 0.5,
                   .env = {.attack = 0.002, .release = 0.02, .decay = 0.03}});
}

// Additive child's voice: harmonics of a gliding pitch, weighted by moving vowel formants.
struct Vowel {
  double f1, f2, f3;
  double brightness;  // weight of the upper formants; low for a closed-mouth hum
};
constexpr Vowel kHum{300, 1100, 2600, 0.12};
constexpr Vowel kAh{1000, 1500, 3200, 1.0};
constexpr Vowel kUh{800, 1450, 3100, 0.9};
constexpr Vowel kEe{350, 2700, 3500, 0.7};

// Pitch and vowels are separate paths stretched over the same length, so they may differ in size,
// but neither may be empty. Five vowels over 0.32 s are 0.08 s apart.
struct Syllable {
  double start, length, amp;
  std::vector<double> pitch;   // Hz, evenly spaced over the syllable
  std::vector<Vowel> vowels;   // evenly spaced over the syllable
  Envelope env{.attack = 0.025, .release = 0.06};
};

template <typename T, typename Lerp>
T along_path(const std::vector<T>& path, double at, Lerp lerp) {
  // A single point means a constant value. It has to be handled first, because size() - 2 below
  // would wrap round to a huge number.
  if (path.size() == 1) return path.front();
  const double x = std::clamp(at, 0.0, 1.0) * double(path.size() - 1);
  // At the very end x equals the last index, so i is held one lower and the last point is reached
  // with a blend of 1. With four points, at = 0.5 gives x = 1.5 and mixes points 1 and 2 evenly.
  const std::size_t i = std::min(std::size_t(x), path.size() - 2);
  return lerp(path[i], path[i + 1], x - double(i));
}

double formant_weight(double hz, double centre) {
  // Higher formants are wider. For a centre of 1000 Hz the width is 170 Hz, so a harmonic at 1170
  // Hz gets half the weight of one on the centre.
  const double width = 90 + 0.08 * centre;
  const double d = (hz - centre) / width;
  return 1.0 / (1.0 + d * d);
}

// Builds the voice from whole multiples of one gliding pitch and weighs each by its distance from
// the formants of the moment. The pitch and the vowel can thus move independently, as they do in
// speech.
void add_syllable(Clip& c, const Syllable& s) {
  const auto mix = [](double a, double b, double t) { return a + (b - a) * t; };
  const auto mix_vowel = [&](const Vowel& a, const Vowel& b, double t) {
    return Vowel{mix(a.f1, b.f1, t), mix(a.f2, b.f2, t), mix(a.f3, b.f3, t), mix(a.brightness, b.brightness, t)};
  };
  const long first = samples_for(s.start);
  const long n = samples_for(s.length);
  double phase = 0;
  for (long i = 0; i < n; ++i) {
    const double time = double(i) / kRate;
    const double at = time / s.length;
    // A vibrato of a quarter semitone, 5.5 times a second, is laid over the pitch path.
    const double f0 = along_path(s.pitch, at, mix) * std::pow(2.0, 0.25 / 12 * std::sin(2 * kPi * 5.5 * time));
    const Vowel v = along_path(s.vowels, at, mix_vowel);
    double sum = 0;
    // The number of harmonics follows the pitch: 250 Hz gives 19 and 320 Hz gives 15. The pitch
    // has to be above zero or the loop would not end. The 5000 Hz limit lies well under half the
    // sample rate, so nothing folds back.
    for (int k = 1; k * f0 < 5000; ++k) {
      const double hz = k * f0;
      const double w = formant_weight(hz, v.f1) + v.brightness * (0.5 * formant_weight(hz, v.f2) +
                                                                  0.25 * formant_weight(hz, v.f3));
      // Dividing by the root of k makes the higher harmonics softer. All of them share one phase,
      // which keeps them locked together while the pitch moves.
      sum += w / std::sqrt(double(k)) * std::sin(k * phase);
    }
    c.add(first + i, s.amp * envelope_at(s.env, time, s.length) * sum);
    phase += 2 * kPi * f0 / kRate;
  }
}

// ---- Finishing -----------------------------------------------------------------------------------

using Pcm = std::vector<std::int16_t>;

// Loops lose their mean and are turned to start on their quietest upward zero crossing, which keeps
// them seamless; one-shots go through a gentle DC blocker. Then everything is scaled to its peak.
Pcm finish(Clip c, double peak_dbfs) {
  std::vector<double>& s = c.s;
  if (c.loop) {
    double mean = 0;
    for (double v : s) mean += v;
    // A loop gets its mean subtracted because the DC blocker has a memory that starts empty, and
    // its end would not match its start.
    mean /= double(s.size());
    for (double& v : s) v -= mean;
  } else {
    s.resize(s.size() + std::size_t(samples_for(0.02)), 0.0);  // room for the DC blocker to settle
    double prev_in = 0, prev_out = 0;
    for (double& v : s) {
      // Passes changes and lets a steady level die away: a constant input of 1 comes out as 1,
      // 0.995, 0.990 and so on. prev_in must keep the unfiltered value, as v is overwritten in
      // place.
      const double out = v - prev_in + 0.995 * prev_out;
      prev_in = v;
      prev_out = out;
      v = out;
    }
  }
  double peak = 0;
  for (double v : s) peak = std::max(peak, std::abs(v));
  // Measured after the offset is gone, so the peak lands on the wanted level: -6 dB gives about
  // 0.5 of full scale. An all-zero clip gets a scale of 0 instead of a division by zero.
  const double scale = peak > 0 ? std::pow(10.0, peak_dbfs / 20.0) / peak : 0;

  std::size_t begin = 0;
  // A loop whose first sample is already within 1e-4 of full scale, about three steps of 16 bits,
  // is left as it is. Otherwise the rising crossing with the smallest step wins; if there is none,
  // begin stays 0.
  if (c.loop && std::abs(s.front()) * scale > 1e-4) {
    double best = 1e9;
    for (std::size_t i = 1; i < s.size(); ++i) {
      if (s[i - 1] < 0 && s[i] >= 0 && s[i] - s[i - 1] < best) {
        best = s[i] - s[i - 1];
        begin = i;
      }
    }
  }
  Pcm pcm(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    // Reads the clip as a ring, so the old end and start become neighbours inside the file. With
    // 10 samples and begin = 5, the output runs 5 to 9 and then 0 to 4.
    const double v = s[(begin + i) % s.size()] * scale;
    pcm[i] = std::int16_t(std::clamp(std::lround(v * 32767.0), -32767L, 32767L));
  }
  return pcm;
}

// ---- The sound list ------------------------------------------------------------------------------

Pcm bloop(double from_hz, double to_hz, double length, double peak_dbfs) {
  Clip c = Clip::one_shot();
  add_tone(c, bloop_tone(0, from_hz, to_hz, 1, length));
  return finish(c, peak_dbfs);
}

Pcm chime(double freq) {
  Clip c = Clip::one_shot();
  add_tone(c, bell(0, freq, 1, 0.65));
  // The second bell is a fifth higher, at 1.5 times the pitch, and ends sooner, so it only colours
  // the start.
  add_tone(c, bell(0.0, freq * 1.5, 0.3, 0.5));
  return finish(c, -9);
}

Pcm click() {
  Clip c = Clip::one_shot();
  add_tone(c, Tone{.length = 0.08, .freq = 820, .freq_end = 560, .amp = 1,
                   .env = {.attack = 0.0015, .release = 0.02, .decay = 0.022},
                   .partials = {{1, 1}, {2, 0.25}, {3.1, 0.08}}});
  return finish(c, -8);
}

Pcm select() {
  Clip c = Clip::one_shot();
  add_tone(c, mallet(0, midi_hz(79), 1, 0.12));
  add_tone(c, mallet(0.09, midi_hz(84), 1, 0.28));
  return finish(c, -9);
}

Pcm reward() {
  Clip c = Clip::one_shot();
  const double notes[] = {72, 76, 79, 84, 88};
  for (int i = 0; i < 5; ++i) add_tone(c, bell(0.07 * i, midi_hz(notes[i]), i == 4 ? 1.0 : 0.7, 0.75));
  add_crackles(c, 0x5eed02, 10, 0.3, 0.9, 5000, 8000, 0.25);
  return finish(c, -6);
}

Pcm cash_burst() {
  Clip c = Clip::one_shot();
  // A few coins jingle, then the till's two bells.
  Rng rng(0x5eed03);
  for (int i = 0; i < 9; ++i) {
    add_tone(c, Tone{.start = rng.uniform(0, 0.22), .length = 0.12, .freq = rng.uniform(2600, 3800),
                     .amp = 0.25, .env = {.attack = 0.001, .release = 0.03, .decay = 0.03},
                     .partials = {{1, 1}, {1.47, 0.5}, {2.09, 0.3}}});
  }
  add_tone(c, bell(0.22, midi_hz(88), 1, 0.7));
  add_tone(c, bell(0.3, midi_hz(93), 0.9, 0.62));
  return finish(c, -7);
}

Pcm coin() {
  Clip c = Clip::one_shot();
  add_tone(c, bell(0, midi_hz(83), 0.8, 0.07));
  add_tone(c, bell(0.06, midi_hz(88), 1, 0.25));
  return finish(c, -10);
}

Pcm unlock_fanfare() {
  Clip c = Clip::one_shot();
  // The strengths fall roughly as one over the harmonic's number, which sounds bright and brassy.
  const std::vector<Partial> brass{{1, 1}, {2, 0.5}, {3, 0.33}, {4, 0.2}, {5, 0.12}, {6, 0.06}};
  for (double note : {67.0, 71.0, 74.0}) {
    add_tone(c, Tone{.length = 0.14, .freq = midi_hz(note), .amp = 0.3,
                     .env = {.attack = 0.015, .release = 0.04}, .partials = brass});
  }
  for (double note : {72.0, 76.0, 79.0, 84.0}) {
    add_tone(c, Tone{.start = 0.16, .length = 1.1, .freq = midi_hz(note), .amp = 0.3,
                     .env = {.attack = 0.03, .release = 0.4, .decay = 1.2}, .partials = brass,
                     .vibrato_hz = 5, .vibrato_semitones = 0.12});
  }
  const double sparkle[] = {91, 96, 100, 103};
  for (int i = 0; i < 4; ++i) add_tone(c, bell(0.2 + 0.06 * i, midi_hz(sparkle[i]), 0.18, 0.5));
  return finish(c, -6);
}

Pcm water_loop() {
  Clip c = Clip::loop_of(3.0);
  // Three centre cycles and seven gain cycles share no common factor, so the combined wobble
  // repeats only once per loop.
  add_noise_bed(c, 0x5eed06, 0.5, [](double at) { return 1300 * (1 + 0.12 * periodic(at, 3)); },
                [](double at) { return 0.5 * (1 + 0.1 * periodic(at, 7)); });
  add_noise_bed(c, 0x5eed16, 0.7, [](double) { return 420.0; }, [](double) { return 0.35; });
  add_bubbles(c, 0x5eed26, 54, 0, c.length(), 500, 1400, 0.25);
  return finish(c, -9);
}

Pcm food_pick() {
  Clip c = Clip::one_shot();
  add_noise(c, NoiseBurst{.length = 0.25, .amp = 1, .env = {.attack = 0.06, .release = 0.12},
                          .centre = 600, .centre_end = 2600, .q = 1.2, .seed = 0x5eed09});
  add_tone(c, bloop_tone(0, 380, 720, 0.5, 0.12));
  return finish(c, -8);
}

Pcm oil_pour_loop() {
  Clip c = Clip::loop_of(2.4);
  add_noise_bed(c, 0x5eed10, 0.8, [](double at) { return 600 * (1 + 0.1 * periodic(at, 4)); },
                [](double) { return 0.5; });
  add_noise_bed(c, 0x5eed20, 0.7, [](double) { return 2500.0; }, [](double) { return 0.12; });
  Rng rng(0x5eed30);
  for (int i = 0; i < 12; ++i) {
    const double f = rng.uniform(170, 220);
    // Twelve glugs 0.2 s apart fill the 2.4 s exactly, so the beat carries on over the seam. The
    // first may start slightly before zero and then wraps to the end of the loop.
    add_tone(c, Tone{.start = 0.2 * i + rng.uniform(-0.03, 0.03), .length = 0.08, .freq = f, .freq_end = f * 1.8,
                     .amp = 0.45, .env = {.attack = 0.006, .release = 0.02, .decay = 0.03}});
  }
  return finish(c, -9);
}

Pcm order_go() {
  Clip c = Clip::one_shot();
  // A little slide whistle up, then a ding: off we go.
  add_tone(c, Tone{.length = 0.4, .freq = 520, .freq_end = 1250, .amp = 0.8,
                   .env = {.attack = 0.03, .release = 0.08}, .partials = {{1, 1}, {2, 0.08}},
                   .vibrato_hz = 7, .vibrato_semitones = 0.3});
  add_tone(c, bell(0.38, midi_hz(88), 1, 0.35));
  return finish(c, -8);
}

Pcm spice_shake() {
  Clip c = Clip::one_shot();
  for (int i = 0; i < 3; ++i) {
    const double at = 0.12 * i;
    add_noise(c, NoiseBurst{.start = at, .length = 0.1, .amp = 1,
                            .env = {.attack = 0.008, .release = 0.03, .decay = 0.04},
                            .centre = 6500, .q = 1.2, .seed = 0x5eed14u + std::uint64_t(i)});
    add_crackles(c, 0x5eed44u + std::uint64_t(i), 8, at, at + 0.06, 4000, 8000, 0.5);
  }
  return finish(c, -9);
}

Pcm tap_water_fill() {
  Clip c = Clip::one_shot();
  // The tap squeaks open, then the basin fills: the water's note rises as it gets fuller.
  add_tone(c, Tone{.length = 0.12, .freq = 900, .freq_end = 1300, .amp = 0.35,
                   .env = {.attack = 0.01, .release = 0.03}, .partials = {{1, 1}, {2, 0.3}},
                   .vibrato_hz = 18, .vibrato_semitones = 0.5});
  add_noise(c, NoiseBurst{.start = 0.08, .length = 2.3, .amp = 1, .env = {.attack = 0.12, .release = 0.35},
                          .centre = 850, .centre_end = 1700, .q = 0.5, .seed = 0x5eed15});
  add_bubbles(c, 0x5eed25, 30, 0.15, 2.1, 500, 1200, 0.3);
  return finish(c, -8);
}

Pcm dress_sparkle() {
  Clip c = Clip::one_shot();
  add_noise(c, NoiseBurst{.length = 0.35, .amp = 0.5, .env = {.attack = 0.05, .release = 0.2},
                          .centre = 3000, .centre_end = 7000, .q = 0.8, .seed = 0x5eed16});
  const double pentatonic[] = {84, 86, 88, 91, 93, 96};
  Rng rng(0x5eed36);
  for (int i = 0; i < 5; ++i) {
    // A note may come up twice. All six belong to one pentatonic scale, so whichever are drawn and
    // overlap still fit together.
    add_tone(c, bell(0.05 + 0.06 * i, midi_hz(pentatonic[rng.next() % 6]), 0.4, 0.3));
  }
  return finish(c, -8);
}

Pcm wardrobe_open() {
  Clip c = Clip::one_shot();
  const double harp[] = {72, 74, 76, 79, 81, 84, 86, 88, 91, 93, 96};
  for (int i = 0; i < 11; ++i) add_tone(c, pluck(0.035 * i, midi_hz(harp[i]), 0.5, 0.5));
  return finish(c, -7);
}

Pcm confirm() {
  Clip c = Clip::one_shot();
  const double notes[] = {84, 88, 91};
  for (int i = 0; i < 3; ++i) add_tone(c, bell(0.065 * i, midi_hz(notes[i]), i == 2 ? 1.0 : 0.7, 0.45));
  return finish(c, -7);
}

Pcm timer_tick_loop() {
  Clip c = Clip::loop_of(6.0);
  // 24 ticks of 0.25 s fill the 6 s exactly. The count must stay even, or two ticks of the same
  // pitch would meet at the seam.
  for (int i = 0; i < 24; ++i) {
    add_tone(c, Tone{.start = 0.25 * i, .length = 0.05, .freq = i % 2 == 0 ? 2000.0 : 1500.0, .amp = 1,
                     .env = {.attack = 0.001, .release = 0.015, .decay = 0.012},
                     .partials = {{1, 1}, {2.3, 0.3}}});
  }
  return finish(c, -9);
}

Pcm gulp_whoosh() {
  Clip c = Clip::one_shot();
  add_noise(c, NoiseBurst{.length = 1.0, .amp = 1, .env = {.attack = 0.45, .release = 0.3},
                          .centre = 350, .centre_end = 2400, .q = 0.9, .seed = 0x5eed21});
  add_tone(c, Tone{.length = 1.0, .freq = 110, .freq_end = 160, .amp = 0.25,
                   .env = {.attack = 0.4, .release = 0.3}, .partials = {{1, 1}, {2, 0.3}}});
  return finish(c, -7);
}

Pcm munch() {
  Clip c = Clip::one_shot();
  // Steps of 10 keep each crunch's two seeds apart from those of the others, so the three bites
  // differ.
  for (int i = 0; i < 3; ++i) add_crunch(c, 0.28 * i, 0x5eed22u + 10u * std::uint64_t(i), 1);
  return finish(c, -8);
}

// "Yum-my!", higher for the girl, lower for the boy.
Pcm yum(double base_hz) {
  Clip c = Clip::one_shot();
  add_syllable(c, Syllable{.start = 0, .length = 0.32, .amp = 1,
                           .pitch = {base_hz, base_hz * 1.15, base_hz * 1.1, base_hz},
                           .vowels = {kEe, kUh, kUh, kHum, kHum}});
  // Starts 0.02 s after the first syllable has ended, with both mouths closed in a hum around the
  // break, which gives the double m.
  add_syllable(c, Syllable{.start = 0.34, .length = 0.46, .amp = 1,
                           .pitch = {base_hz * 1.25, base_hz * 1.4, base_hz * 1.2, base_hz * 0.95},
                           .vowels = {kHum, kAh, kAh, kEe}});
  return finish(c, -9);
}

// "Ahm!" and a crunch as the child bites.
Pcm bite(double base_hz, std::uint64_t seed) {
  Clip c = Clip::one_shot();
  add_syllable(c, Syllable{.start = 0, .length = 0.26, .amp = 1,
                           .pitch = {base_hz * 1.1, base_hz * 1.25, base_hz},
                           .vowels = {kAh, kAh, kHum}, .env = {.attack = 0.02, .release = 0.05}});
  add_crunch(c, 0.25, seed, 0.8);
  return finish(c, -8);
}

Pcm nom() {
  Clip c = Clip::one_shot();
  add_tone(c, bloop_tone(0, 420, 170, 1, 0.1));
  add_noise(c, NoiseBurst{.length = 0.04, .amp = 0.3, .env = {.attack = 0.002, .release = 0.01, .decay = 0.01},
                          .centre = 2500, .q = 0.8, .seed = 0x5eed24});
  return finish(c, -9);
}

Pcm sizzle() {
  Clip c = Clip::one_shot();
  add_tone(c, Tone{.length = 0.08, .freq = 180, .freq_end = 80, .amp = 0.4,
                   .env = {.attack = 0.002, .release = 0.02, .decay = 0.03}});
  add_noise(c, NoiseBurst{.length = 0.95, .amp = 0.7, .env = {.attack = 0.01, .release = 0.3, .decay = 0.3},
                          .centre = 5000, .q = 0.5, .seed = 0x5eed28});
  add_crackles(c, 0x5eed38, 30, 0.0, 0.4, 2000, 6000, 0.5);
  // The crackle thins out from 75 ticks a second to 24, at half the loudness, as the noise beneath
  // it fades.
  add_crackles(c, 0x5eed48, 12, 0.4, 0.9, 2000, 6000, 0.25);
  return finish(c, -8);
}

Pcm frying_loop() {
  Clip c = Clip::loop_of(8.0);
  add_noise_bed(c, 0x5eed29, 0.6, [](double) { return 4500.0; },
                [](double at) { return 0.22 * (1 + 0.15 * periodic(at, 5)); });
  add_crackles(c, 0x5eed39, 360, 0, c.length(), 2000, 6000, 0.5);
  add_crackles(c, 0x5eed49, 14, 0, c.length(), 900, 1500, 0.6);
  return finish(c, -9);
}

Pcm review_cheer() {
  Clip c = Clip::one_shot();
  const double notes[] = {72, 76, 79, 84};
  for (int i = 0; i < 4; ++i) add_tone(c, bell(0.08 * i, midi_hz(notes[i]), 0.7, 0.9));
  for (double note : {76.0, 79.0, 84.0}) add_tone(c, pluck(0.32, midi_hz(note), 0.35, 0.9));
  // Soft clapping that swells and thins out.
  Rng rng(0x5eed32);
  for (int i = 0; i < 42; ++i) {
    const double u = rng.uniform();
    // Squaring u crowds the claps towards the start: half of them begin within the first quarter
    // of the 1.3 s window, by 0.475 s.
    add_noise(c, NoiseBurst{.start = 0.15 + 1.3 * u * u, .length = 0.035, .amp = 0.35,
                            .env = {.attack = 0.001, .release = 0.01, .decay = 0.01},
                            .centre = rng.uniform(1000, 2200), .q = 1.2, .seed = rng.next()});
  }
  return finish(c, -6);
}

Pcm star() {
  Clip c = Clip::one_shot();
  add_tone(c, bell(0, midi_hz(88), 1, 0.52));
  add_tone(c, bell(0, midi_hz(88) + 1.5, 0.5, 0.52));  // slow beating makes it shimmer
  add_tone(c, bell(0.04, midi_hz(95), 0.4, 0.45));
  return finish(c, -7);
}

Pcm stove_flame_loop() {
  Clip c = Clip::loop_of(6.0);
  add_noise_bed(c, 0x5eed34, 0.5, [](double) { return 260.0; },
                [](double at) { return 0.6 * (1 + 0.12 * periodic(at, 7) + 0.08 * periodic(at, 13)); });
  add_noise_bed(c, 0x5eed44, 0.5, [](double) { return 3000.0; }, [](double) { return 0.1; });
  return finish(c, -12);
}

Pcm stove_ignite() {
  Clip c = Clip::one_shot();
  for (double at : {0.0, 0.1}) {
    add_tone(c, Tone{.start = at, .length = 0.03, .freq = 3000, .amp = 0.5,
                     .env = {.attack = 0.0005, .release = 0.01, .decay = 0.006}, .partials = {{1, 1}, {1.6, 0.5}}});
  }
  add_noise(c, NoiseBurst{.start = 0.2, .length = 0.6, .amp = 1, .env = {.attack = 0.06, .release = 0.35},
                          .centre = 200, .centre_end = 650, .q = 0.6, .seed = 0x5eed35});
  return finish(c, -8);
}

Pcm scrub_loop() {
  Clip c = Clip::loop_of(4.0);
  // Eight swishes: the band sweeps up and down and swells with each stroke.
  add_noise_bed(c, 0x5eed36, 0.9, [](double at) { return 1100 * std::pow(2.0, 0.8 * periodic(at, 8)); },
                [](double at) {
                  // The sine makes four full cycles per loop, and its square turns them into eight
                  // swells of 0.5 s each, one for each sweep of the band. The gain runs between
                  // 0.25 and 1.
                  const double stroke = std::sin(kPi * 8 * at);
                  return 0.25 + 0.75 * stroke * stroke;
                });
  add_bubbles(c, 0x5eed46, 20, 0, c.length(), 600, 1300, 0.2);
  return finish(c, -9);
}

// 8 bars at 110 beats per minute, C major: I IV vi V I IV V V, so the last bar leads back to the first.
Pcm music_loop() {
  constexpr long kEighth = 6014;  // 22050 * 60 / 110 / 2, rounded: keeps the grid on whole samples
  constexpr int kBars = 8;
  struct Bar {
    // Each melody has to add up to eight eighths. The position is reset at every bar, so a longer
    // one would sound over the next bar and a shorter one would leave a rest.
    int root;
    std::vector<int> chord;
    std::vector<std::pair<int, int>> melody;  // (note, eighths); note -1 rests
  };
  const std::vector<Bar> bars = {
      {48, {60, 64, 67}, {{72, 2}, {76, 1}, {79, 1}, {81, 2}, {79, 2}}},
      {53, {60, 65, 69}, {{77, 2}, {81, 1}, {77, 1}, {76, 2}, {72, 2}}},
      {45, {60, 64, 69}, {{76, 1}, {76, 1}, {72, 1}, {76, 1}, {79, 2}, {76, 2}}},
      {43, {59, 62, 67}, {{74, 2}, {71, 1}, {74, 1}, {79, 3}, {-1, 1}}},
      {48, {60, 64, 67}, {{72, 2}, {76, 1}, {79, 1}, {84, 2}, {81, 1}, {79, 1}}},
      {53, {60, 65, 69}, {{81, 1}, {81, 1}, {77, 1}, {81, 1}, {84, 2}, {81, 2}}},
      {43, {59, 62, 67}, {{79, 2}, {77, 1}, {76, 1}, {74, 2}, {71, 2}}},
      {43, {59, 62, 67}, {{74, 3}, {71, 1}, {67, 2}, {-1, 2}}},
  };
  // The length is given in samples, 64 eighths of 6014 or about 17.5 s, so that the loop ends
  // exactly on the beat grid. Notes ringing past it wrap into the first bar.
  Clip c(kBars * 8 * kEighth, true);
  // Turns an eighth's number into seconds; samples_for later rounds this back to the same whole
  // sample.
  const auto at = [](long eighth) { return double(eighth * kEighth) / kRate; };
  const double eighth_s = at(1);
  std::uint64_t seed = 0x5eedA0;

  for (int b = 0; b < kBars; ++b) {
    const Bar& bar = bars[std::size_t(b)];
    const long bar_start = 8L * b;

    long pos = bar_start;
    for (const auto& [note, eighths] : bar.melody) {
      if (note >= 0) {
        add_tone(c, mallet(at(pos), midi_hz(note), 0.5, eighths * eighth_s));
        // A faint bell an octave higher adds sparkle to the melody note. It is capped at 0.4 s,
        // which shortens a note of two eighths, about 0.55 s.
        add_tone(c, bell(at(pos), midi_hz(note + 12), 0.08, std::min(0.4, eighths * eighth_s)));
      }
      pos += eighths;
    }

    // Keeps the fifth at note 55 or below by dropping it an octave when needed: root 48 gives 55,
    // while root 53 would give 60 and takes 48 instead.
    const int fifth = bar.root + 7 > 55 ? bar.root - 5 : bar.root + 7;
    const std::pair<int, int> bass[] = {{bar.root, 2}, {fifth, 2}, {bar.root, 2}, {fifth, 1}, {bar.root + 12, 1}};
    pos = bar_start;
    for (const auto& [note, eighths] : bass) {
      add_tone(c, Tone{.start = at(pos), .length = eighths * eighth_s, .freq = midi_hz(note), .amp = 0.45,
                       .env = {.attack = 0.008, .release = 0.05, .decay = 0.35},
                       .partials = {{1, 1}, {2, 0.35}, {3, 0.15}}});
      pos += eighths;
    }

    for (long e = 0; e < 8; ++e) {
      const long step = bar_start + e;
      // The chord falls on the off-beats, between the low drum on beats one and three and the
      // noise hit on beats two and four.
      if (e % 2 == 1) {
        for (int note : bar.chord) add_tone(c, pluck(at(step), midi_hz(note), 0.12, 0.22));
      }
      if (e % 4 == 0) {
        add_tone(c, Tone{.start = at(step), .length = 0.18, .freq = 130, .freq_end = 50, .amp = 0.55,
                         .env = {.attack = 0.002, .release = 0.04, .decay = 0.08}});
      }
      // One extra, softer hit on the very last eighth leads back into the first bar.
      const bool fill = b == kBars - 1 && e == 7;
      if (e % 4 == 2 || fill) {
        add_noise(c, NoiseBurst{.start = at(step), .length = 0.12, .amp = fill ? 0.22 : 0.3,
                                .env = {.attack = 0.002, .release = 0.03, .decay = 0.04},
                                .centre = 1500, .q = 0.9, .seed = seed++});
      }
      // Ticks on each eighth, louder off the beat. The seed moves on with every noise event, so no
      // two hits are identical, and an added or removed event changes the noise of all that
      // follow.
      add_noise(c, NoiseBurst{.start = at(step), .length = 0.05, .amp = e % 2 == 1 ? 0.1 : 0.06,
                              .env = {.attack = 0.005, .release = 0.015, .decay = 0.015},
                              .centre = 8000, .q = 1.0, .seed = seed++});
    }
  }
  return finish(c, -8);
}

struct Sound {
  const char* name;
  std::function<Pcm()> make;
};

// Index i is sound number i in every scene's sound list.
const std::vector<Sound>& sound_list() {
  // The position in this list becomes the number in the file name, so inserting, removing or
  // moving an entry renumbers those after it. Replace an entry in place to keep the other numbers.
  static const std::vector<Sound> list = {
      {"click", click},
      {"select", select},
      {"reward", reward},
      {"cash_burst", cash_burst},
      {"coin", coin},
      {"unlock_fanfare", unlock_fanfare},
      {"water_loop", water_loop},
      {"spare_pop", [] { return bloop(500, 700, 0.15, -10); }},
      {"spare_chime", [] { return chime(midi_hz(91)); }},
      {"food_pick", food_pick},
      {"oil_pour_loop", oil_pour_loop},
      {"refused_tap", [] { return bloop(480, 340, 0.16, -14); }},  // falling and quiet: "not yet"
      {"order_go", order_go},
      {"popup_open", [] { return bloop(320, 960, 0.18, -8); }},
      {"spice_shake", spice_shake},
      {"tap_water_fill", tap_water_fill},
      {"dress_sparkle", dress_sparkle},
      {"wardrobe_open", wardrobe_open},
      {"confirm", confirm},
      {"spare_chime_low", [] { return chime(midi_hz(88)); }},
      {"timer_tick_loop", timer_tick_loop},
      {"gulp_whoosh", gulp_whoosh},
      {"munch", munch},
      {"yum_girl", [] { return yum(320); }},
      {"nom", nom},
      {"yum_boy", [] { return yum(250); }},
      {"bite_girl", [] { return bite(320, 0x5eed26); }},
      {"bite_boy", [] { return bite(250, 0x5eed27); }},
      {"sizzle", sizzle},
      {"frying_loop", frying_loop},
      {"ingredient_remove", [] { return bloop(760, 330, 0.22, -8); }},
      {"ingredient_add", [] { return bloop(350, 820, 0.2, -8); }},
      {"review_cheer", review_cheer},
      {"star", star},
      {"stove_flame_loop", stove_flame_loop},
      {"stove_ignite", stove_ignite},
      {"scrub_loop", scrub_loop},
  };
  return list;
}

// Writes the lowest byte first, as WAV requires, whatever the byte order of the machine:
// 0x12345678 becomes 78 56 34 12.
void put_u32(std::string& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(char((v >> (8 * i)) & 0xFF));
}
void put_u16(std::string& out, std::uint16_t v) {
  out.push_back(char(v & 0xFF));
  out.push_back(char(v >> 8));
}

bool write_wav(const std::filesystem::path& path, const Pcm& pcm) {
  const std::uint32_t data_bytes = std::uint32_t(pcm.size() * 2);
  std::string out = "RIFF";
  // The size counts what follows this field: 4 bytes for WAVE, 24 for the format chunk and 8 for
  // the data chunk's header, plus the samples.
  put_u32(out, 36 + data_bytes);
  out += "WAVEfmt ";
  put_u32(out, 16);
  put_u16(out, 1);  // PCM
  put_u16(out, 1);  // mono
  put_u32(out, kRate);
  // Bytes per second, followed by bytes per sample frame and bits per sample. All three follow
  // from 16-bit mono and must change together with it.
  put_u32(out, kRate * 2);
  put_u16(out, 2);
  put_u16(out, 16);
  out += "data";
  put_u32(out, data_bytes);
  // The cast keeps the bit pattern of negative samples, so -1 is stored as FF FF.
  for (std::int16_t s : pcm) put_u16(out, std::uint16_t(s));
  // Binary mode stops some platforms from turning a byte that looks like a newline into two.
  std::ofstream file(path, std::ios::binary);
  file.write(out.data(), std::streamsize(out.size()));
  return bool(file);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: synth_sounds OUTDIR\n");
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  std::error_code ec;
  // A folder that already exists is no error here; ec is set only when the folder cannot be made.
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    std::fprintf(stderr, "synth_sounds: cannot create %s: %s\n", dir.c_str(), ec.message().c_str());
    return 1;
  }
  std::vector<std::pair<std::string, std::function<Pcm()>>> files;
  const auto& list = sound_list();
  for (std::size_t i = 0; i < list.size(); ++i) {
    char name[64];
    // Two digits keep the files sorted by number, as in sound_06_water_loop.wav.
    std::snprintf(name, sizeof name, "sound_%02zu_%s.wav", i, list[i].name);
    files.emplace_back(name, list[i].make);
  }
  files.emplace_back("music_loop.wav", music_loop);
  // Sounds are made one at a time and written at once. After a failed write the files already done
  // stay in the folder, and the exit code is 1.
  for (const auto& [name, make] : files) {
    const Pcm pcm = make();
    if (!write_wav(dir / name, pcm)) {
      std::fprintf(stderr, "synth_sounds: cannot write %s\n", (dir / name).c_str());
      return 1;
    }
    std::printf("%-32s %6.2f s\n", name.c_str(), double(pcm.size()) / kRate);
  }
  return 0;
}
