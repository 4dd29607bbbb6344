// Fuzzes the analysis as the main window drives it: library pulses, drawn
// curves and tables (extreme ones included) accepted, then any sequence of
// N, M and T edit exits with any text and of mode, anchor, unit, view and
// series switches. After every step the state must keep its invariants.
#include "app/TAnalysis.h"
#include "common/Message.h"
#include "library/TPulse.h"
#include "tests/support/SignalSources.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

using namespace orvane;

namespace {

// Reads the fuzzer's bytes as a stream; past the end everything is zero.
class ByteReader
{
public:
    ByteReader(const uint8_t *data, size_t size) : data(data), size(size) {}
    bool AtEnd() const { return pos >= size; }
    // Past the end of the input every read is 0, so a short input still finishes each step the
    // same way on every run.
    uint8_t Byte() { return pos < size ? data[pos++] : 0; }
    double Double()
    {
        double v = 0;
        // Eight raw bytes become a double bit for bit, so NaNs, infinities and subnormals can all
        // appear.
        uint8_t raw[sizeof v] = {};
        for (uint8_t &b : raw)
            b = Byte();
        std::memcpy(&v, raw, sizeof v);
        return v;
    }
    std::string Text()
    {
        // The length is 0 to 23 characters of arbitrary bytes.
        const int length = Byte() % 24;
        std::string text;
        for (int i = 0; i < length; ++i)
            text += static_cast<char>(Byte());
        return text;
    }

private:
    const uint8_t *data;
    size_t size;
    size_t pos = 0;
};

using DrawnSource = test::CurveSource;

using LibrarySource = test::PulseSource;

using TableSource = test::ValuesSource;

bool WellFormed(const std::string &text)
{
    // A text fails if it is empty or contains "nan" or "inf", the substrings that formatted
    // non-finite numbers produce.
    return !text.empty() && text.find("nan") == std::string::npos && text.find("inf") == std::string::npos;
}

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

void CheckState(const TAnalysis &a)
{
    for (const std::string &text : {a.EditNText(), a.EditMText()})
        Check(WellFormed(text));
    // Before any signal is accepted, only the N and M edit texts are checked.
    if (a.GetSignalKind() == TAnalysis::SignalKind::None)
        return;
    Check(a.N() >= 1 && a.M() >= 0);
    Check(a.N() + a.M() >= 2);
    // The samples N + M + 1 must fit SampleCapacity, and N + M must be at least 2.
    Check(a.N() + a.M() + 1 <= TAnalysis::SampleCapacity);
    Check(std::isfinite(a.T()) && a.T() > 0);
    Check(std::isfinite(a.GridStart()) && a.GridEnd() > a.GridStart());
    for (const std::string &text : {a.EditTText(), a.Label7(), a.Label12(), a.Label10(), a.Label17(), a.Label20(),
                                    a.Label21(), a.Label22(), a.Label23(), a.Label24(), a.Label27()})
        Check(WellFormed(text));
}

void CheckResult(const TAnalysis::TEditResult &r, const TAnalysis &a)
{
    // An edit exit must report the same three texts that the analysis shows afterwards.
    Check(r.nText == a.EditNText() && r.mText == a.EditMText() && r.tText == a.EditTText());
    Check(WellFormed(r.text));
}

TPulseParameters PulseFrom(ByteReader &in)
{
    TPulseParameters p;
    p.family = 1 + in.Byte() % 7;
    p.k = in.Byte() % 5;
    p.l = 1 + in.Byte() % 4;
    p.m = in.Byte() % 5;
    const uint8_t tau = in.Byte();
    // Bytes below 200 give tau from 0.01 to 99.51 in steps of 0.5; bytes from 200 up read an
    // arbitrary double.
    p.tau = tau < 200 ? 0.01 + tau * 0.5 : in.Double();
    return p;
}

// A drawing: the one over [99999.999999, 100000] with two ones in the
// middle, a rectangle of huge samples, or points and a range from the bytes.
void DrawingFrom(ByteReader &in, DrawnSource &source)
{
    const uint8_t shape = in.Byte() % 4;
    if (shape == 0) {
        // Shape 0 puts 800 samples over a range only 1e-6 wide near abscissa 100000.
        std::vector<double> y(800, 0.0);
        y[400] = y[401] = 1;
        source.Load(y, 99999.999999, 100000);
        return;
    }
    // Other shapes use 2 to 201 samples.
    const int count = 2 + in.Byte() % 200;
    std::vector<double> y(count, 0.0);
    if (shape == 1) {
        // Heights run from 10^0 to 10^309, and the top exponents exceed the double range, where
        // pow gives infinity.
        const double height = std::pow(10.0, in.Byte() % 310);
        // The rectangle covers indices count/4 up to count/2 − 1; with count 8 these are indices 2
        // and 3.
        for (int i = count / 4; i < count / 2; ++i)
            y[i] = height;
        source.Load(y, 0, 1);
        return;
    }
    for (double &v : y)
        v = shape == 2 ? static_cast<int8_t>(in.Byte()) / 16.0 : in.Double();
    const double xmin = shape == 2 ? static_cast<int8_t>(in.Byte()) : in.Double();
    // For shape 2, xmax lies 0.01 to 255.01 above xmin; for shape 3, both ends are raw and may be
    // equal, reversed or non-finite.
    const double xmax = shape == 2 ? xmin + 0.01 + in.Byte() : in.Double();
    source.Load(y, xmin, xmax);
}

void TableFrom(ByteReader &in, TableSource &source)
{
    // The table has 0 to 63 values, so an empty table is also accepted.
    const int count = in.Byte() % 64;
    const bool raw = in.Byte() % 2 == 0;
    source.values.assign(count, 0.0);
    for (double &v : source.values)
        v = raw ? in.Double() : static_cast<int8_t>(in.Byte());
}

void Step(ByteReader &in, TSpAnEngine &engine, TAnalysis &analysis, DrawnSource &drawn, TableSource &table)
{
    // The byte selects one of 13 cases, and remainder 12 falls to the default.
    switch (in.Byte() % 13) {
    case 0: {
        LibrarySource library(PulseFrom(in)); // gone after acceptance
        analysis.AcceptLibrarySignal(library);
        break;
    }
    case 1:
        DrawingFrom(in, drawn);
        analysis.AcceptDrawnSignal(drawn);
        break;
    case 2:
        TableFrom(in, table);
        analysis.AcceptTableSignal(table);
        break;
    case 3: CheckResult(analysis.EditNExit(in.Text()), analysis); break;
    case 4: CheckResult(analysis.EditMExit(in.Text()), analysis); break;
    case 5: CheckResult(analysis.EditTExit(in.Text()), analysis); break;
    case 6:
        analysis.SetInputMode(in.Byte() % 2 ? TAnalysis::InputMode::EnterT : TAnalysis::InputMode::EnterN);
        break;
    case 7:
        analysis.SetGridAnchor(in.Byte() % 2 ? TAnalysis::GridAnchor::SignalStart
                                             : TAnalysis::GridAnchor::ZeroAbscissa);
        break;
    case 8: {
        const uint8_t b = in.Byte();
        analysis.SetFrequencyUnit(b % 2 ? TAnalysis::FrequencyUnit::Cyclic : TAnalysis::FrequencyUnit::Circular,
                                  (b / 2) % 2 == 1);
        break;
    }
    // Bytes 0 to 3 are cast straight to the view enumeration.
    case 9: analysis.SetSpectrumView(static_cast<TAnalysis::SpectrumView>(in.Byte() % 4)); break;
    case 10: {
        const uint8_t b = in.Byte();
        // The byte chooses a series from 0 to 2 and, with its next bit, whether that series is
        // shown.
        analysis.SetSeriesVisible(b % 3, (b / 3) % 2 == 1);
        break;
    }
    case 11: {
        // The width criterion of the module's settings, then everything again.
        const uint8_t b = in.Byte() % 3;
        if (b == 0)
            engine.SetAmplitudeCriterion();
        else if (b == 1)
            engine.SetEnergyCriterion();
        else
            engine.SetRectangleCriterion();
        analysis.RecomputeAll();
        break;
    }
    default:
        // The default case drops the ranges, fits them again to the spectrum and recomputes
        // everything.
        analysis.InvalidateRanges();
        analysis.FitSpectrumRanges();
        analysis.RecomputeAll();
        break;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Messages raised during the steps are discarded by an empty handler.
    SetMessageHandler([](const std::string &) {});
    ByteReader in(data, size);
    TSpAnEngine engine;
    // The three diagram models are declared before the analysis that receives them, so they are
    // destroyed after it.
    TDiagramModel DFs, DFAS, DFPS;
    TAnalysis analysis(engine, DFs, DFAS, DFPS);
    DrawnSource drawn;
    TableSource table;
    // Each input drives at most 24 steps, ending early when its bytes run out, and the state is
    // checked after every step.
    for (int steps = 0; steps < 24 && !in.AtEnd(); ++steps) {
        Step(in, engine, analysis, drawn, table);
        CheckState(analysis);
    }
    return 0;
}
