#include "model/tube_law.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string_view>
#include <vector>

namespace {
// Power(10, y) with ln 10 taken once; the same bits as Power(10, y).
Extended PowerOf10(Extended y) {
    static const Extended kLn10 = FLn(10.0L);
    return FExp(FMul(y, kLn10));
}

// Well inside the range of a double, positive or negative, and not 0.
bool InDoubleRange(Extended x) {
    const Extended m = std::fabs(x);
    return m > 1e-300L && m < 1e300L;
}

// Equal to the last bit, sign of zero included.
// Taken by reference and read as integers: a long double passed by value goes through the x87
// stack, which costs more than the comparison.
bool SameBits(const Extended& a, const Extended& b) {
    std::uint64_t ma = 0, mb = 0;
    std::uint16_t ea = 0, eb = 0;
    std::memcpy(&ma, &a, 8);
    std::memcpy(&mb, &b, 8);
    std::memcpy(&ea, reinterpret_cast<const char*>(&a) + 8, 2);
    std::memcpy(&eb, reinterpret_cast<const char*>(&b) + 8, 2);
    return ma == mb && ea == eb;
}

} // namespace

Extended Power(Extended x, Extended y) {
    if (x > 0.0L)
        return FExp(FMul(y, FLn(x)));
    if (x < 0.0L)
        return -FExp(FMul(y, FLn(-x)));
    return 1.0L; // also for y <= 0: the tube law relies on Power(0, y) = 1
}

Extended Parallel(Extended a, Extended b) {
    // The arguments and the result are 48-bit reals.
    a = Round48(a);
    b = Round48(b);
    return Round48(FDiv(FMul(a, b), FAdd(a, b)));
}

bool IsZeroText(const std::string& text) {
    static constexpr std::array<std::string_view, 17> kZeroTexts = {
        "",        " ",  "0",   ".",    ".0",    ".00",    ".000",    ".0000",   ".00000",
        ".000000", "0.", "0.0", "0.00", "0.000", "0.0000", "0.00000", "0.000000"};
    for (const std::string_view zero : kZeroTexts)
        if (text == zero)
            return true;
    return false;
}

PlateLawTerms::PlateLawTerms(const CircuitState& s, Extended Vg)
    : valid_(true), vg_(Vg), mu0_(s.ModelMu0), muExp_(s.ModelMuExp), k_(s.ModelK), decade_(s.ModelDecade),
      n0_(s.ModelN0), expSlope_(s.ModelExpSlope) {}

void PlateLawTerms::Reset(const CircuitState& s, Extended Vg) {
    const bool sameModel = valid_ && SameBits(mu0_, s.ModelMu0) && SameBits(muExp_, s.ModelMuExp) &&
                           SameBits(k_, s.ModelK) && SameBits(decade_, s.ModelDecade) &&
                           SameBits(n0_, s.ModelN0) && SameBits(expSlope_, s.ModelExpSlope);
    if (!sameModel) {
        mu0_ = s.ModelMu0;
        muExp_ = s.ModelMuExp;
        k_ = s.ModelK;
        decade_ = s.ModelDecade;
        n0_ = s.ModelN0;
        expSlope_ = s.ModelExpSlope;
        model_.Known = false;
    }
    valid_ = true;
    vg_ = Vg;
    have_ = 0;
}

bool PlateLawTerms::Matches(const CircuitState& s, Extended Vg) const {
    return valid_ && SameBits(vg_, Vg) && SameBits(mu0_, s.ModelMu0) && SameBits(muExp_, s.ModelMuExp) &&
           SameBits(k_, s.ModelK) && SameBits(decade_, s.ModelDecade) && SameBits(n0_, s.ModelN0) &&
           SameBits(expSlope_, s.ModelExpSlope);
}

Extended PlateLawTerms::WorkOutA(const CircuitState& s) {
    a_ = Power(-vg_, s.ModelMuExp);
    have_ |= kA;
    return a_;
}
Extended PlateLawTerms::WorkOutMu(const CircuitState& s) {
    mu_ = FSub(s.ModelMu0, A(s));
    have_ |= kMu;
    return mu_;
}
Extended PlateLawTerms::WorkOutGridTerm(const CircuitState& s) {
    gridTerm_ = FMul(vg_, Mu(s));
    have_ |= kGridTerm;
    return gridTerm_;
}
Extended PlateLawTerms::WorkOutPerveance(const CircuitState& s) {
    perveance_ = FDiv(s.ModelK, PowerOf10(FDiv(-vg_, s.ModelDecade)));
    have_ |= kPerveance;
    return perveance_;
}
Extended PlateLawTerms::WorkOutExponent(const CircuitState& s) {
    exponent_ = FSub(s.ModelN0, FDiv(vg_, s.ModelExpSlope));
    have_ |= kExponent;
    return exponent_;
}
Extended PlateLawTerms::WorkOutInverse(const CircuitState& s) {
    inverse_ = FDiv(1.0L, Exponent(s));
    have_ |= kInverse;
    return inverse_;
}

double PlateLawTerms::WorkOutLnPerveance(const CircuitState& s) {
    const Extended perveance = Perveance(s);
    lnPerveance_ = perveance > 0.0L && InDoubleRange(perveance) ? std::log(static_cast<double>(perveance))
                                                                : std::numeric_limits<double>::quiet_NaN();
    have_ |= kLnPerveance;
    return lnPerveance_;
}

// The formulas in their order of steps; each term comes from the kept one when there is one.
Extended PlateLawTerms::Current(const CircuitState& s, Extended Vp) {
    if (!(s.ModelMu0 > A(s)))
        return 0.0L;
    if (!(-vg_ < FDiv(Vp, Mu(s))))
        return 0.0L; // cut-off
    const Extended perveance = Perveance(s);
    const Extended exponent = Exponent(s);
    return FMul(perveance, Power(FAdd(Vp, GridTerm(s)), exponent));
}

Extended PlateLawTerms::Voltage(const CircuitState& s, Extended Ip) {
    const Extended perveance = Perveance(s);
    const Extended inverse = Inverse(s);
    const Extended drive = Power(FDiv(Ip, perveance), inverse);
    return FSub(drive, GridTerm(s));
}

namespace {

constexpr double kUnit = 0x1p-53; // the rounding unit of a double

// ln |x| in double precision for any finite x other than 0, also beyond the range of a double,
// within a few rounding units of |ln |x|| + 1.
double LnMagnitude(Extended x) {
    if (InDoubleRange(x))
        return std::log(static_cast<double>(std::fabs(x)));
    int binary = 0;
    const Extended mantissa = std::frexp(std::fabs(x), &binary); // in [0.5, 1)
    return std::log(static_cast<double>(mantissa)) + binary * 0.6931471805599453;
}

int OrderOf(Extended x, Extended value) {
    return x > value ? 1 : (x < value ? -1 : 0);
}

} // namespace

// The orders below settle a comparison in double precision where an error bound leaves no doubt
// and where the exact steps left out could neither fail nor overflow; elsewhere they compare the
// exact result. The bounds cover the double rounding of every input and step eight times over.

const PlateLawTerms::QuickModel& PlateLawTerms::Model(const CircuitState& s) {
    if (model_.Known)
        return model_;
    model_ = QuickModel{};
    model_.Known = true;
    // Every exact step of the law stays finite within these where the quick terms' tests pass:
    // the logarithms' arguments are above 0, no divisor is 0, and every exponential's argument
    // lies well inside +-11356.
    model_.Usable = (s.ModelMuExp == 0.0L || InDoubleRange(s.ModelMuExp)) && InDoubleRange(s.ModelMu0) &&
                    s.ModelK > 0.0L && InDoubleRange(s.ModelK) && InDoubleRange(s.ModelDecade) &&
                    (s.ModelN0 == 0.0L || InDoubleRange(s.ModelN0)) && InDoubleRange(s.ModelExpSlope);
    if (model_.Usable) {
        model_.MuExp = static_cast<double>(s.ModelMuExp);
        model_.Mu0 = static_cast<double>(s.ModelMu0);
        model_.Decade = static_cast<double>(s.ModelDecade);
        model_.LnK = std::log(static_cast<double>(s.ModelK));
        model_.N0 = static_cast<double>(s.ModelN0);
        model_.ExpSlope = static_cast<double>(s.ModelExpSlope);
    }
    return model_;
}

const PlateLawTerms::QuickTerms& PlateLawTerms::WorkOutQuick(const CircuitState& s) {
    have_ |= kQuick;
    quick_ = QuickTerms{};
    const QuickModel& model = Model(s);
    if (!InDoubleRange(vg_) || !model.Usable)
        return quick_;
    const double vg = static_cast<double>(vg_);
    const double m = model.MuExp;
    // Power(-Vg, ModelMuExp) = +-e^(m ln |Vg|), the sign of -Vg
    const double lnMagnitude = std::log(std::fabs(vg));
    const double lnA = m * lnMagnitude;
    const double lnAError = 8 * kUnit * (std::fabs(m) * (std::fabs(lnMagnitude) + 1) + std::fabs(lnA) + 4);
    if (!(std::fabs(lnA) < 700.0) || !(lnAError < 1e-3))
        return quick_;
    const double a = std::exp(lnA);
    const double mu0 = model.Mu0;
    const double mu = mu0 - (vg < 0 ? a : -a);
    // e^x - 1 stays under 2x for these x; the double exponential and subtraction round once each.
    const double muError = a * (2 * lnAError + 4 * kUnit) + 4 * kUnit * (std::fabs(mu0) + a + std::fabs(mu));
    // ModelK / Power(10, -Vg / ModelDecade), as its logarithm.
    const double tenth = -vg / model.Decade * 2.302585092994045684;
    const double lnK = model.LnK;
    const double lnPerveance = lnK - tenth;
    if (!(std::fabs(tenth) < 11000.0) || !(std::fabs(lnPerveance) < 11000.0))
        return quick_;
    const double n0 = model.N0;
    const double slope = vg / model.ExpSlope;
    const double exponent = n0 - slope;
    quick_ =
        QuickTerms{true,        vg,
                   mu,          muError,
                   lnPerveance, 8 * kUnit * (std::fabs(lnK) + std::fabs(tenth) + std::fabs(lnPerveance) + 4),
                   exponent,    8 * kUnit * (std::fabs(n0) + std::fabs(slope) + std::fabs(exponent) + 1)};
    return quick_;
}

// The steps of CurrentOrder in double precision, each with a bound of its distance from the exact
// step's result: the cut-off tests, the drive Vp + Vg Mu, and the logarithm of the current.
int PlateLawTerms::QuickCurrentOrder(const CircuitState& s, Extended Vp, Extended value) {
    const QuickTerms& q = Quick(s);
    if (!q.Usable || !(value <= 0.0L || InDoubleRange(value)) ||
        !(Vp == 0.0L || (Vp > 0.0L && InDoubleRange(Vp))))
        return 0;
    // ModelMu0 > A: the exact difference lies within MuError of Mu.
    if (q.Mu + q.MuError < 0.0)
        return OrderOf(0.0L, value); // no current
    if (!(q.Mu - q.MuError > 0.0) || !(q.MuError < 1e-3 * q.Mu))
        return 0;
    // The cut-off test -Vg < Vp / Mu, with the quotient's error and the rounding of Vg.
    const double vp = static_cast<double>(Vp);
    const double quotient = vp / q.Mu;
    const double quotientError = 1.01 * q.MuError / q.Mu + 6 * kUnit;
    const double vgSlack = 2 * kUnit * std::fabs(q.Vg);
    if (-q.Vg - vgSlack > quotient * (1 + quotientError))
        return OrderOf(0.0L, value); // cut off
    if (!(-q.Vg + vgSlack < quotient * (1 - quotientError)))
        return 0;
    const double gridTerm = q.Vg * q.Mu;
    const double drive = vp + gridTerm;
    const double driveError =
        std::fabs(q.Vg) * q.MuError + 4 * kUnit * (std::fabs(gridTerm) + vp + std::fabs(drive));
    if (!(drive > 0.0) || !(driveError < 1e-3 * drive))
        return 0;
    const double lnDrive = std::log(drive);
    const double lnDriveError = 1.01 * driveError / drive + 2 * kUnit * (std::fabs(lnDrive) + 1);
    const double power = q.Exponent * lnDrive;
    const double lnCurrent = q.LnPerveance + power;
    if (!(std::fabs(power) < 10000.0) || !(std::fabs(lnCurrent) < 10000.0))
        return 0;
    if (value <= 0.0L)
        return 1; // a current above 0: a positive perveance times a power of a positive drive
    const double lnValue = std::log(static_cast<double>(value));
    const double error = q.LnPerveanceError + std::fabs(q.Exponent) * lnDriveError +
                         q.ExponentError * (std::fabs(lnDrive) + lnDriveError) +
                         8 * kUnit * (std::fabs(power) + std::fabs(lnCurrent) + std::fabs(lnValue) + 4);
    if (!(error < 1e-3))
        return 0;
    if (lnCurrent - lnValue > error)
        return 1;
    if (lnValue - lnCurrent > error)
        return -1;
    return 0;
}

namespace {
bool QuickLawOrders = true;
} // namespace

void SetQuickLawOrdersForTests(bool on) noexcept {
    QuickLawOrders = on;
}

int PlateLawTerms::CurrentOrder(const CircuitState& s, Extended Vp, Extended value) {
    // Before the exact terms are worked out, the quick ones may settle the order without them.
    if (QuickLawOrders && !(have_ & kA))
        if (const int order = QuickCurrentOrder(s, Vp, value))
            return order;
    if (!(s.ModelMu0 > A(s)))
        return OrderOf(0.0L, value);
    if (!(-vg_ < FDiv(Vp, Mu(s))))
        return OrderOf(0.0L, value);
    const Extended perveance = Perveance(s);
    const Extended exponent = Exponent(s);
    const Extended drive = FAdd(Vp, GridTerm(s));
    const double lnPerveance = LnPerveance(s);
    if (drive > 0.0L && InDoubleRange(drive) && std::isfinite(lnPerveance) && std::fabs(exponent) < 1e6L) {
        const double e = static_cast<double>(exponent);
        const double lnDrive = std::log(static_cast<double>(drive));
        const double power = e * lnDrive;
        const double lnCurrent = lnPerveance + power;
        // Within these the exact exponential and product stay finite and above 0.
        if (std::fabs(power) < 11000.0 && std::fabs(lnCurrent) < 11000.0) {
            if (!(value > 0.0L))
                return value <= 0.0L ? 1 : 0;
            if (InDoubleRange(value)) {
                const double lnValue = std::log(static_cast<double>(value));
                const double error = 8 * kUnit *
                                     (std::fabs(e) * (std::fabs(lnDrive) + 1) + std::fabs(lnPerveance) +
                                      std::fabs(power) + std::fabs(lnCurrent) + std::fabs(lnValue) + 4);
                if (lnCurrent - lnValue > error)
                    return 1;
                if (lnValue - lnCurrent > error)
                    return -1;
            }
        }
    }
    return OrderOf(FMul(perveance, Power(drive, exponent)), value);
}

int PlateLawTerms::VoltageOrder(const CircuitState& s, Extended Ip, Extended value) {
    const Extended perveance = Perveance(s);
    const Extended inverse = Inverse(s);
    const Extended base = FDiv(Ip, perveance);
    // A negative current's power is that of its magnitude, negated (Power is odd there).
    if (base != 0.0L && std::isfinite(base) && std::fabs(inverse) < 1e6L && InDoubleRange(value)) {
        const double e = static_cast<double>(inverse);
        const double lnBase = LnMagnitude(base);
        const double lnDrive = e * lnBase;
        const Extended gridTerm = std::fabs(lnDrive) < 690.0 ? GridTerm(s) : 0.0L;
        if (std::fabs(lnDrive) < 690.0 && std::fabs(gridTerm) < 1e300L) {
            const double drive = std::exp(lnDrive);
            const double g = static_cast<double>(gridTerm);
            const double v = static_cast<double>(value);
            const double voltage = (base > 0.0L ? drive : -drive) - g;
            const double relative =
                8 * kUnit * (std::fabs(e) * (std::fabs(lnBase) + 1) + std::fabs(lnDrive) + 4);
            const double error =
                2 * relative * drive + 8 * kUnit * (std::fabs(g) + std::fabs(voltage) + std::fabs(v));
            if (voltage - v > error)
                return 1;
            if (v - voltage > error)
                return -1;
            return OrderOf(FSub(Power(base, inverse), gridTerm), value);
        }
    }
    return OrderOf(FSub(Power(base, inverse), GridTerm(s)), value);
}

namespace {
// The terms of the last grid voltage asked for, for the free functions of the law.
PlateLawTerms& TermsFor(const CircuitState& s, Extended Vg) {
    thread_local PlateLawTerms last;
    if (!last.Matches(s, Vg))
        last.Reset(s, Vg);
    return last;
}
} // namespace

Extended PlateCurve::Current(Extended Vp) {
    if (haveLast_ && SameBits(Vp, lastVp_))
        return lastCurrent_;
    const Extended current = terms_.Current(s_, Vp);
    lastVp_ = Vp;
    lastCurrent_ = current;
    haveLast_ = true;
    return current;
}

int PlateCurve::Order(Extended Vp, Extended value) {
    if (haveLastOrder_ && SameBits(Vp, lastOrderVp_) && SameBits(value, lastOrderValue_))
        return lastOrder_;
    const int order = terms_.CurrentOrder(s_, Vp, value);
    lastOrderVp_ = Vp;
    lastOrderValue_ = value;
    lastOrder_ = order;
    haveLastOrder_ = true;
    return order;
}

Extended PlateCurrent(const CircuitState& state, Extended Vg, Extended Vp) {
    return TermsFor(state, Vg).Current(state, Vp);
}

Extended PlateVoltage(const CircuitState& state, Extended Vg, Extended Ip) {
    return TermsFor(state, Vg).Voltage(state, Ip);
}

int PlateCurrentOrder(const CircuitState& state, Extended Vg, Extended Vp, Extended value) {
    return TermsFor(state, Vg).CurrentOrder(state, Vp, value);
}

int PlateVoltageOrder(const CircuitState& state, Extended Vg, Extended Ip, Extended value) {
    return TermsFor(state, Vg).VoltageOrder(state, Ip, value);
}

Extended PlateSlope(const CircuitState& state, Extended Vg, Extended Vp) {
    const Extended above = PlateCurrent(state, FAdd(Vg, 1.0L), Vp);
    const Extended below = PlateCurrent(state, FSub(Vg, 1.0L), Vp);
    return FDiv(FSub(above, below), 2.0L);
}

Extended AmplificationFactor(const CircuitState& state, Extended Vg, Extended Ip) {
    const Extended below = PlateVoltage(state, FSub(Vg, 1.0L), Ip);
    const Extended above = PlateVoltage(state, FAdd(Vg, 1.0L), Ip);
    return FDiv(FSub(below, above), 2.0L);
}

// The grid-voltage-only terms at one grid voltage, each group worked out where the search's model
// first needs it; a group whose working-out failed fails again wherever it is needed.
struct GridSearchMemo::Terms {
    enum class Stage : std::uint8_t { Missing, Failed, Known };
    Stage Magnitude = Stage::Missing;
    Extended MagnitudePower = 0.0L; // Power(|Vg|, ModelMuExp)
    Stage Limit = Stage::Missing;
    Extended LimitSum = 0.0L; // ModelMu0 + Power(Vg, ModelMuExp)
    Stage Drive = Stage::Missing;
    Extended Exponent = 0.0L; // ModelN0 - Vg / ModelExpSlope
    Extended GridTerm = 0.0L; // Vg x (ModelMu0 - Power(|Vg|, ModelMuExp))
    // ln Perveance in double precision and a bound of its error, worked out without the
    // exponential of Power(10, ...); NaN where the exact perveance could fail or overflow.
    double LnPerveance = 0.0;
    double LnPerveanceError = 0.0;
    Stage Scale = Stage::Missing;
    Extended Perveance = 0.0L; // ModelK / Power(10, -Vg / ModelDecade)
};

// The terms by grid voltage, found without hashing: a search steps the grid voltage by whole
// volts, tenths and hundredths, so each value has a bucket of its own hundredth of a volt, where
// it is told from its few neighbours by its exact bits. The buckets come in blocks, made on first
// use, so that a walk pays only for the range of grid voltage it visits.
struct GridSearchMemo::Table {
    static constexpr Extended kReach = 1100.0L; // the search never leaves +-1001.2 V
    static constexpr long kOffset = 110000;     // kReach in hundredths
    static constexpr int kBlockBits = 8;
    static constexpr long kBlockSize = 1L << kBlockBits;
    static constexpr std::size_t kBlockCount = static_cast<std::size_t>((2 * kOffset) / kBlockSize + 1);

    struct Entry {
        Extended Vg;
        Terms Values;
        std::int32_t Next; // the next entry of the same bucket, or -1
    };
    // Entries live in chunks that never move, so a walk reallocates nothing it has filled.
    static constexpr int kChunkBits = 7;
    static constexpr std::size_t kChunkSize = std::size_t{1} << kChunkBits;

    Table() : Blocks(kBlockCount, -1) {}
    // Empty again, keeping the memory.
    void Clear() {
        std::fill(Blocks.begin(), Blocks.end(), -1);
        Heads.clear();
        Count = 0;
    }

    Entry& EntryAt(std::int32_t i) {
        const auto n = static_cast<std::size_t>(i);
        return Chunks[n >> kChunkBits][n & (kChunkSize - 1)];
    }

    Terms& At(Extended vg) {
        if (!(std::fabs(vg) < kReach)) {
            Outside = Terms{}; // never met in a search; kept apart and worked out afresh
            return Outside;
        }
        // Any rounding serves, as long as one voltage always lands in one bucket; a double's is
        // the cheap one.
        const long bucket = std::lrint(static_cast<double>(vg * 100.0L)) + kOffset;
        std::int32_t& block = Blocks[static_cast<std::size_t>(bucket >> kBlockBits)];
        if (block < 0) {
            block = static_cast<std::int32_t>(Heads.size() >> kBlockBits);
            Heads.resize(Heads.size() + kBlockSize, -1);
        }
        std::int32_t& head = Heads[(static_cast<std::size_t>(block) << kBlockBits) +
                                   static_cast<std::size_t>(bucket & (kBlockSize - 1))];
        for (std::int32_t i = head; i >= 0; i = EntryAt(i).Next)
            if (SameBits(EntryAt(i).Vg, vg))
                return EntryAt(i).Values;
        // A table emptied for reuse keeps its chunks; a new one is made only past the last.
        if (static_cast<std::size_t>(Count) >> kChunkBits == Chunks.size())
            Chunks.push_back(std::make_unique<Entry[]>(kChunkSize));
        Entry& fresh = EntryAt(Count);
        fresh = Entry{vg, Terms{}, head};
        head = Count++;
        return fresh.Values;
    }

    std::vector<std::int32_t> Blocks; // per block of buckets, its place in Heads, or -1
    std::vector<std::int32_t> Heads;  // per bucket, its first entry, or -1
    std::vector<std::unique_ptr<Entry[]>> Chunks;
    std::int32_t Count = 0;
    Terms Outside;
};

namespace {
// One emptied table kept per thread for the next walk: a calculation's walks would otherwise
// allocate and fault in fresh pages for every memo.
thread_local std::unique_ptr<GridSearchMemo::Table> SpareTable;
} // namespace

GridSearchMemo::GridSearchMemo() : table_(SpareTable ? std::move(SpareTable) : std::make_unique<Table>()) {}

GridSearchMemo::~GridSearchMemo() {
    if (SpareTable)
        return;
    table_->Clear();
    SpareTable = std::move(table_);
}

GridSearchMemo::Terms& GridSearchMemo::At(Extended Vg) {
    return table_->At(Vg);
}

namespace {

using Stage = GridSearchMemo::Terms::Stage;

// Works out one group of terms on first need. The search only needs to know that a group failed,
// and where: at the first step that needs it.
template <class Work> void Need(Stage& stage, Work&& work) {
    if (stage == Stage::Missing) {
        stage = Stage::Failed;
        work();
        stage = Stage::Known;
    }
    if (stage == Stage::Failed)
        RaiseInvalidOp();
}

// The search's own model current at one plate voltage: the tube law, softly limited to ModelL
// times the zero-grid current. For a positive grid it differs from PlateCurrent on purpose.
class SearchModel {
public:
    SearchModel(const CircuitState& s, Extended Vp, GridSearchMemo* memo)
        : s_(s), vp_(Vp), memo_(memo),
          lnK_(s.ModelK > 0.0L && InDoubleRange(s.ModelK) && InDoubleRange(s.ModelDecade)
                   ? std::log(static_cast<double>(s.ModelK))
                   : std::numeric_limits<double>::quiet_NaN()) {}

    // The order of the model current at Vg against Ip: 1 above it, -1 below it, 0 equal (or not
    // comparable). A negative model current counts as 0 when clamp is set.
    int Order(Extended Vg, Extended Ip, bool clamp) {
        GridSearchMemo::Terms local;
        GridSearchMemo::Terms& t = memo_ ? memo_->At(Vg) : local;
        // Power(Vg, e) is the odd extension of Power(|Vg|, e): one evaluation serves both.
        Need(t.Magnitude, [&] { t.MagnitudePower = Power(std::fabs(Vg), s_.ModelMuExp); });
        if (!(s_.ModelMu0 > t.MagnitudePower))
            return OrderOf(0.0L, Ip);
        Need(t.Limit, [&] {
            const Extended signedPower = Vg < 0.0L ? -t.MagnitudePower : t.MagnitudePower;
            t.LimitSum = FAdd(s_.ModelMu0, signedPower);
        });
        if (!(FDiv(vp_, t.LimitSum) > -Vg))
            return OrderOf(0.0L, Ip);
        // Any failure ends the search with 0, so the terms of one step may be worked out in any
        // order, as long as every step works out what the formula needs there.
        Need(t.Drive, [&] {
            t.Exponent = FSub(s_.ModelN0, FDiv(Vg, s_.ModelExpSlope));
            t.GridTerm = FMul(Vg, FSub(s_.ModelMu0, t.MagnitudePower));
            ApproximateLnPerveance(t, Vg);
        });
        const Extended drive = FAdd(vp_, t.GridTerm);
        const Extended limit = Limit();
        if (NegativeBoth(t, drive, limit) && Ip > 0.0L)
            return -1; // a current at or below 0, clamped or not
        if (const int order = QuickOrder(t, drive, limit, Ip))
            return order;
        Need(t.Scale, [&] { t.Perveance = FDiv(s_.ModelK, PowerOf10(FDiv(-Vg, s_.ModelDecade))); });
        const Extended i1 = Round48(FMul(t.Perveance, Power(drive, t.Exponent)));
        // Parallel(i1, limit); both are 48-bit reals already, so only the result is rounded.
        const Extended c = Round48(FDiv(FMul(i1, limit), FAdd(i1, limit)));
        return OrderOf(clamp && c < 0.0L ? 0.0L : c, Ip);
    }

    // True when no step at a grid voltage from lo to hi (both below 0) can fault, once a step
    // has found the model current above a positive Ip. The bounds hold for every model of a real
    // tube with room to spare; for others the search takes its steps.
    //  - The powers of |Vg| and of 10 stay in range (ModelMuExp, ModelDecade).
    //  - Past the cut-off test the drive Vp + Vg x (ModelMu0 - |Vg|^ModelMuExp) lies below Vp and
    //    above -Vp x 2^-60 (the test's rounding), and the exponent is positive: i1 is below
    //    ModelK x 10^(Vg / ModelDecade) x Vp^Exponent, which the bound keeps inside the 48-bit
    //    range, and above -limit, so that Parallel never divides by 0.
    //  - The limit current was worked out at the step that found the current above Ip.
    bool CannotFaultBetween(Extended lo, Extended hi, Extended Ip) const {
        const CircuitState& s = s_;
        if (!(haveLimit_ && limit_ > 0.0L && Ip > 0.0L && hi < 0.0L && lo >= -kGridVoltageReach))
            return false;
        if (!(s.ModelMuExp >= 0.0L && s.ModelMuExp <= 100.0L && s.ModelMu0 > 0.0L && s.ModelMu0 < 1e300L &&
              s.ModelN0 >= 0.1L && s.ModelN0 <= 100.0L && s.ModelExpSlope >= 1.0L &&
              s.ModelExpSlope < 1e300L && s.ModelDecade >= 1.0L && s.ModelDecade < 1e300L &&
              s.ModelK > 0.0L && s.ModelK < 1e300L && s.ModelL >= 0.1L && s.ModelL < 1e300L && vp_ > 0.0L &&
              vp_ <= 1e5L))
            return false;
        // ln i1 is at most ln ModelK + Vg ln 10 / ModelDecade + Exponent ln Vp, linear in Vg: one
        // of the window's ends bounds it.
        const double lnDrive = std::max(0.0, std::log(static_cast<double>(vp_))) + 1e-9;
        const auto exponent = [&](Extended vg) {
            return static_cast<double>(s.ModelN0) - static_cast<double>(vg / s.ModelExpSlope);
        };
        const auto lnI1 = [&](Extended vg) {
            return std::log(static_cast<double>(s.ModelK)) +
                   static_cast<double>(vg / s.ModelDecade) * 2.302585092994045684 + exponent(vg) * lnDrive;
        };
        return exponent(lo) * lnDrive < 1000.0 && std::max(lnI1(lo), lnI1(hi)) < 80.0;
    }

private:
    static int OrderOf(Extended current, Extended Ip) { return current > Ip ? 1 : (current < Ip ? -1 : 0); }

    // The limit current depends on the plate voltage alone: ModelL times the zero-grid current.
    Extended Limit() {
        if (!haveLimit_) {
            limit_ = Round48(FMul(FMul(s_.ModelL, s_.ModelK), Power(vp_, s_.ModelN0)));
            haveLimit_ = true;
        }
        return limit_;
    }

    // ln Perveance = ln ModelK - ln 10 x (-Vg / ModelDecade). The exact perveance it stands for
    // can neither fail nor overflow: ModelDecade is no 0, and both exponentials stay in range.
    void ApproximateLnPerveance(GridSearchMemo::Terms& t, Extended Vg) const {
        constexpr double u = 0x1p-53;
        t.LnPerveance = std::numeric_limits<double>::quiet_NaN();
        if (!std::isfinite(lnK_))
            return;
        const double exponent = static_cast<double>(FDiv(-Vg, s_.ModelDecade)) * 2.302585092994045684;
        const double ln = lnK_ - exponent;
        if (std::fabs(exponent) < 11000.0 && std::fabs(ln) < 11000.0) {
            t.LnPerveance = ln;
            t.LnPerveanceError = 8 * u * (std::fabs(lnK_) + std::fabs(exponent) + std::fabs(ln) + 2);
        }
    }

    // Below 0 V of plate voltage the limit is below 0, and a drive below 0 gives an i1 at or below
    // 0 (an odd power, times a positive perveance): Parallel of the two is then at or below 0,
    // and its sum is not 0. True when that holds and the exact steps can neither fail nor leave
    // the 48-bit range, which the bound on ln |i1| shows; its error is far inside the margin.
    static bool NegativeBoth(const GridSearchMemo::Terms& t, Extended drive, Extended limit) {
        if (!(drive < 0.0L && limit < 0.0L) || !InDoubleRange(drive) || !(std::fabs(t.Exponent) < 1e6L) ||
            !std::isfinite(t.LnPerveance))
            return false;
        const double power = static_cast<double>(t.Exponent) * std::log(-static_cast<double>(drive));
        return std::fabs(power) < 11000.0 && t.LnPerveance + power < 85.0;
    }

    // Most steps of a search land far from the wanted current, where the order is plain without
    // the extended exponential of i1 = Perveance x drive^Exponent. This works the current out in
    // double precision and bounds its error; it answers only where the bound leaves no doubt and
    // where the exact steps can neither fail nor leave the 48-bit range, and 0 (ask the exact
    // steps) elsewhere. The bound covers the double rounding of every input and step eight times
    // over, and the exact steps' two roundings to 48 bits.
    static int QuickOrder(const GridSearchMemo::Terms& t, Extended drive, Extended limit, Extended Ip) {
        constexpr double u = 0x1p-53;
        if (!(drive > 0.0L) || !InDoubleRange(drive) || !InDoubleRange(limit) || !InDoubleRange(Ip) ||
            !(std::fabs(t.Exponent) < 1e6L) || !std::isfinite(t.LnPerveance))
            return 0;
        const double exponent = static_cast<double>(t.Exponent);
        const double lnDrive = std::log(static_cast<double>(drive));
        const double power = exponent * lnDrive; // ln of drive^Exponent
        const double lnI1 = t.LnPerveance + power;
        // i1 well inside the 48-bit range, and drive^Exponent inside the extended one.
        if (!(std::fabs(power) < 11000.0) || !(std::fabs(lnI1) < 85.0))
            return 0;
        const double error = 8 * u *
                                 (std::fabs(exponent) * (std::fabs(lnDrive) + 1) + std::fabs(t.LnPerveance) +
                                  std::fabs(power) + std::fabs(lnI1) + 4) +
                             t.LnPerveanceError + 0x1p-37;
        if (limit < 0.0L)
            return OrderAgainstNegativeLimit(lnI1, error, -static_cast<double>(limit),
                                             static_cast<double>(Ip));
        // A positive limit keeps Parallel's sum away from 0.
        const double i1 = std::exp(lnI1);
        const double l = static_cast<double>(limit);
        const double current = i1 * l / (i1 + l);
        const double ip = static_cast<double>(Ip);
        if (current > ip * (1 + 2 * error))
            return 1;
        if (current < ip * (1 - 2 * error))
            return -1;
        return 0;
    }

    // Below 0 V of plate voltage the limit is below 0: with i1 above its magnitude l, Parallel's
    // current i1 l / (l - i1) is below 0 (below any positive Ip, clamped or not); with i1 below it,
    // the current is above 0 and meets Ip where i1 = Ip l / (l + Ip). Either side is told from ln
    // i1 and its error bound, with room for the double rounding of the threshold; a margin of
    // the bound keeps Parallel's sum away from 0, and the current's distance from Ip grows with
    // l / (l - i1) as fast as the rounding errors of the sum do. The current's magnitude, largest
    // where i1 comes nearest to l, stays well inside the 48-bit range.
    static int OrderAgainstNegativeLimit(double lnI1, double error, double l, double ip) {
        constexpr double u = 0x1p-53;
        const double lnL = std::log(l);
        const double slack = 2 * error + 8 * u * (std::fabs(lnL) + 1);
        const auto magnitude = [&](double i1) { return i1 * l / std::fabs(l - i1); };
        if (lnI1 > lnL + slack)
            return ip > 0.0 && magnitude(std::exp(lnI1 - slack)) < 1e36 ? -1 : 0;
        if (!(lnI1 < lnL - slack) || !(ip > 0.0) || !(magnitude(std::exp(lnI1 + slack)) < 1e36))
            return 0;
        const double lnT = std::log(ip * l / (l + ip));
        const double margin = slack + 8 * u * (std::fabs(lnT) + 4);
        if (lnI1 > lnT + margin)
            return 1;
        if (lnI1 < lnT - margin)
            return -1;
        return 0;
    }

    const CircuitState& s_;
    Extended vp_;
    GridSearchMemo* memo_;
    double lnK_; // ln ModelK, NaN where the quick orders are not used
    Extended limit_ = 0.0L;
    bool haveLimit_ = false;
};

// With surelyNegative given, a falling search whose first phase comes down to -20 V stops and
// sets it: wherever that phase ends, the later phases end at most 10.11 V higher (one window of
// each), so the result is negative, unless a later step faults, which CannotFaultBetween rules
// out.
Extended SearchGrid(const CircuitState& s, Extended Ip, Extended Vp, GridSearchMemo* memo,
                    bool* surelyNegative = nullptr) {
    SearchModel model(s, Vp, memo);
    // Vg and the window start are 48-bit reals; of the model current I (a 48-bit real as well) the
    // search only ever asks whether it is above or below Ip.
    Extended vg = 0.0L;
    int order = model.Order(vg, Ip, false); // the first I(0) is used as computed
    Extended start = 0.0L;
    const auto step = [&](Extended dv) {
        // The whole-volt phases keep Vg a whole number below 1020 in magnitude, which a 48-bit
        // real holds exactly; only the fine steps need the rounding.
        vg = (dv == 10.0L || dv == -10.0L || dv == 1.0L || dv == -1.0L) ? vg + dv : Round48(vg + dv);
        order = model.Order(vg, Ip, true);
    };
    const auto below = [&] { return order < 0; }; // Ip > I
    const auto above = [&] { return order > 0; }; // Ip < I
    if (below()) {
        while (below() && vg < 1000.0L)
            step(10.0L);
        start = vg;
        while (above() && vg > start - 10.0L)
            step(-1.0L);
        if (s.Fine1) {
            start = vg;
            while (below() && vg < start + 1.0L)
                step(0.1L);
        }
        if (s.Fine1) {
            start = vg;
            while (above() && vg > start - 0.1L)
                step(-0.01L);
        }
    } else {
        // Wherever the first phase ends, once it is at -20 V or below, the result is negative
        // (see above); a model whose bounds do not cover the whole reach is asked again where the
        // first phase ends, for the later phases' windows alone.
        const auto negativeFrom = [&](Extended lo, Extended hi) {
            return surelyNegative && vg <= -20.0L && model.CannotFaultBetween(lo, hi, Ip);
        };
        bool wholeReach = false;
        while (above() && vg > -1000.0L) {
            step(-10.0L);
            if (vg == -20.0L && (wholeReach = negativeFrom(-1001.02L, -9.88L)))
                break;
        }
        if (wholeReach || negativeFrom(vg - 1.02L, vg + 10.12L)) {
            *surelyNegative = true;
            return vg;
        }
        start = vg;
        while (below() && vg < start + 10.0L)
            step(1.0L);
        if (s.Fine1) {
            start = vg;
            while (above() && vg > start - 1.0L)
                step(-0.1L);
        }
        if (s.Fine1) {
            start = vg;
            while (below() && vg < start + 0.1L)
                step(0.01L);
        }
    }
    return vg;
}

} // namespace

bool GridSearchCutOffThroughout(const CircuitState& s, Extended vpLo, Extended vpHi) {
    // The steps of SearchModel::Order up to its cut-off test, for both ends at once.
    const auto cutOff = [&](Extended vg) {
        const Extended magnitude = Power(std::fabs(vg), s.ModelMuExp);
        if (!(s.ModelMu0 > magnitude))
            return true;
        const Extended limitSum = FAdd(s.ModelMu0, vg < 0.0L ? -magnitude : magnitude);
        return !(FDiv(vpLo, limitSum) > -vg) && !(FDiv(vpHi, limitSum) > -vg);
    };
    try {
        // The grid voltages of a search that is below the current at every step: 0, then up
        // in tens to 1000, then in Fine resolution up in tenths past 1001 (see SearchGrid).
        for (Extended vg = 0.0L; vg <= 1000.0L; vg += 10.0L)
            if (!cutOff(vg))
                return false;
        if (s.Fine1)
            for (Extended vg = 1000.0L; vg < 1001.0L;) {
                vg = Round48(vg + 0.1L);
                if (!cutOff(vg))
                    return false;
            }
    } catch (const EMathError&) {
        return false; // the search would end with 0 at this fault
    }
    return true;
}

bool GridSearchBelowThroughout(const CircuitState& s, Extended vpLo, Extended vpHi, Extended ipHi) {
    const bool positive = vpLo > 0.0L;
    if (!((positive || vpHi < 0.0L) && vpHi >= vpLo && ipHi > 0.0L && s.ModelN0 > 0.0L))
        return false;
    // The span lies on one side of 0 V. At one grid voltage of 0 V or more that passes the first
    // test, with a positive perveance, the drive Vp + Vg x (ModelMu0 - Vg^ModelMuExp) grows with
    // the plate voltage; above 0 at vpLo, so does i1 for a positive exponent, and it falls for a
    // negative one: its ends bound it. (A drive below 0 at vpHi keeps i1 below 0 throughout.) The limit
    // ModelL x ModelK x Vp^ModelN0 is positive and grows above 0 V; below 0 V it is negative and its
    // magnitude falls towards 0 V, and a limit whose magnitude stays apart from i1 keeps Parallel's sum away
    // from 0:
    //  - above 0 V every plate voltage passes the cut-off test and Parallel grows with both, so
    //    the largest i1 with the limit at vpHi bounds the model current;
    //  - below 0 V a grid voltage that fails the cut-off test at vpHi fails it throughout; else
    //    either i1 stays below the limit's magnitude, and the current i1 |limit| / (|limit| - i1)
    //    is largest at the largest i1 and the least |limit| (at vpHi), or i1 stays above it and
    //    the current is below 0, which the search counts as 0.
    // The load line's current falls as the plate voltage rises, so ipHi is its least. A bound a
    // millionth below ipHi covers the few 48-bit roundings of the computed currents. The terms that
    // do not depend on the plate voltage are the search's own, and every other step is bounded by
    // its value at one end, so no step in the span can fault.
    Extended limitLo = 0.0L, limitHi = 0.0L;
    const auto below = [&](Extended vg) {
        const Extended magnitude = Power(vg, s.ModelMuExp);
        if (!(s.ModelMu0 > magnitude))
            return true; // cut off at every plate voltage
        if (!positive && !(FDiv(vpHi, FAdd(s.ModelMu0, magnitude)) > -vg))
            return true; // cut off at vpHi, and so below it
        const Extended exponent = FSub(s.ModelN0, FDiv(vg, s.ModelExpSlope));
        const Extended gridTerm = FMul(vg, FSub(s.ModelMu0, magnitude));
        const Extended perveance = FDiv(s.ModelK, PowerOf10(FDiv(-vg, s.ModelDecade)));
        const Extended driveLo = FAdd(vpLo, gridTerm), driveHi = FAdd(vpHi, gridTerm);
        // Below 0 V the drive may stay below 0 throughout, and i1 with it: with the limit below
        // 0 as well, the current is below 0.
        const bool bothBelow = !positive && driveHi < 0.0L;
        if (!(std::fabs(exponent) < 10000.0L && perveance > 0.0L && (driveLo > 0.0L || bothBelow)))
            return false;
        const Extended atLo = FMul(perveance, Power(driveLo, exponent));
        const Extended atHi = FMul(perveance, Power(driveHi, exponent));
        const Extended most = std::max(atLo, atHi), least = std::min(atLo, atHi);
        if (!(std::max(std::fabs(atLo), std::fabs(atHi)) < 1e30L))
            return false;
        Extended current = 0.0L;
        if (bothBelow) {
            current = 0.0L;
        } else if (positive) {
            const Extended r1 = Round48(most);
            current = Round48(FDiv(FMul(r1, limitHi), FAdd(r1, limitHi)));
        } else if (most * (1.0L + 1e-3L) < -limitHi) {
            current = most * -limitHi / (-limitHi - most);
        } else if (!(least > -limitLo * (1.0L + 1e-3L))) {
            return false;
        }
        return current * (1.0L + 1e-6L) < ipHi;
    };
    try {
        const Extended lk = FMul(s.ModelL, s.ModelK);
        limitLo = Round48(FMul(lk, Power(vpLo, s.ModelN0)));
        limitHi = Round48(FMul(lk, Power(vpHi, s.ModelN0)));
        // Apart from 0 at the end nearest to it: no 48-bit rounding to 0 in between.
        if (!(std::fabs(positive ? limitLo : limitHi) > 1e-30L))
            return false;
        // The grid voltages of a search that is below the current at every step (see SearchGrid).
        for (Extended vg = 0.0L; vg <= 1000.0L; vg += 10.0L)
            if (!below(vg))
                return false;
        if (s.Fine1)
            for (Extended vg = 1000.0L; vg < 1001.0L;) {
                vg = Round48(vg + 0.1L);
                if (!below(vg))
                    return false;
            }
    } catch (const EMathError&) {
        return false;
    }
    return true;
}

Extended GridVoltage(const CircuitState& state, Extended Ip, Extended Vp) {
    try {
        return SearchGrid(state, Ip, Vp, nullptr);
    } catch (const EMathError&) {
        return 0.0L; // callers read 0 as "no grid voltage found" as well
    }
}

Extended GridVoltage(const CircuitState& state, Extended Ip, Extended Vp, GridSearchMemo& memo) {
    try {
        return SearchGrid(state, Ip, Vp, &memo);
    } catch (const EMathError&) {
        return 0.0L;
    }
}

std::optional<Extended> GridVoltageUnlessNegative(const CircuitState& state, Extended Ip, Extended Vp,
                                                  GridSearchMemo& memo) {
    bool negative = false;
    Extended vg = 0.0L;
    try {
        vg = SearchGrid(state, Ip, Vp, &memo, &negative);
    } catch (const EMathError&) {
        return 0.0L;
    }
    if (negative)
        return std::nullopt;
    return vg;
}
