#pragma once

#include "programy/documents/document.h"

namespace zepo {

/// How often an instalment repeats, and how far apart.
struct Repetition {
    enum class Unit { Den = 1, Mesic, Rok };

    int count = 1;
    int step = 1;
    Unit unit = Unit::Mesic;
};

/// An instalment contract: a supplier and a schedule, all in the firm's currency. A payment finds its
/// instalment by the variable symbol, so one symbol belongs to one due date.
class Contract : public Document {
public:
    explicit Contract(Context& context);

    /// Whether the instalment can be the pattern of others. When not, the user has been told why.
    bool mayRepeat(int row) const;
    /// Appends copies of the instalment, each dated from the pattern and not from the copy before it.
    void opakovat(int row, const Repetition& repetition);
    /// Sorts the schedule and spreads the stored payments over it. Writes nothing.
    void aktualizovat();

protected:
    void prepare(OpenMode mode, qint64 key) override;
    /// When it was acquired in the open year or has an instalment in it.
    bool mayChange() const override;
    void check() override;
    void complete() override;

private:
    void takeCopy(const DocumentData& from);
    void total();

    void checkHead();
    void checkDueDates();
    void checkSymbolsDiffer();
    void checkInstalments();
    void checkCentreFor(const QString& ucet);
    void clearUnused(Record& row) const;
};

/// The page "Zaúčtování": the turnover of each account over the whole schedule, dated or not.
Records contractTurnovers(const Document& contract);

} // namespace zepo
