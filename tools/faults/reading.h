#pragma once

#include "core/message.h"
#include "tests/support/running_program.h"
#include "tools/sample/random.h"

#include <QDateTime>

#include <map>

// The bench of the file trial: the real program on a copy of the sample data, the outside files that the
// trial hands it, and the watch over each reading.

namespace zepo {

/// What became of a file that the program was given.
struct Verdict {
    /// The messages that the user read, in turn.
    std::vector<Message> told;

    bool refused() const { return !told.empty(); }
    QString said() const;
};

class ReadingBench {
public:
    ReadingBench(RunningProgram& program, const QString& root, Random& random);

    RunningProgram& program;
    User& user;
    Context& context;
    Random& random;

    /// Where the trial leaves a file for the program; the folder is outside the program's own.
    QString input(const QString& name) const;
    QString dataFolder() const;
    QByteArray firmBytes() const;

    /// Runs one reading and demands that it ends within a time, stays within a bound of memory and writes
    /// nothing outside the program's folders. The label goes out first, so that a crash names its case. What
    /// the reading throws as `Finding` is told, and the trial goes on.
    void watch(const QString& label, const std::function<void()>& reading);
    int findings() const { return m_findings; }

    /// Runs program code in the event loop and answers every message that it shows with its mildest button,
    /// "Ne" to a question.
    Verdict perform(const std::function<void()>& action);
    /// Answers the messages that are on screen now.
    void answerAll(Verdict& verdict);

    /// A refusal is told in Czech, and not as an error that nothing expected.
    void expectClear(const Verdict& verdict, const QString& label) const;
    void expectSameFirm(const QByteArray& before, const Verdict& verdict, const QString& label) const;
    /// A refusal, clear and in Czech, that left the firm as it was.
    void expectRefused(bool done, const QByteArray& before, const Verdict& verdict,
                       const QString& label) const;
    /// The refusal names the cell, as "C2", and not as a part of another name.
    void expectNamesCell(const Verdict& verdict, const QString& cell, const QString& label) const;

    /// What the goods import made of a price list.
    struct GoodsImport {
        /// The workbook was refused when it was chosen, before any column.
        bool refusedOnChoice = false;
        /// The import told that it was done.
        bool done = false;
    };
    /// Chooses the workbook in the goods import, and unless that is refused, gives it its columns through
    /// `chooseColumns` and imports it.
    GoodsImport importGoods(const QString& path, Verdict& verdict,
                            const std::function<void()>& chooseColumns);

private:
    using Listing = std::map<QString, std::pair<qint64, QDateTime>>;
    Listing outside() const;

    QString m_root;
    int m_peakFile = -1;
    int m_findings = 0;
    qint64 m_childrenPeakKb = 0;
};

// Damage, with a liking for the characters that mean something. A damaged byte always differs from the one
// it replaces, lest a sound file be taken for a damaged one.

/// A byte that is no digit, blank, sign, separator or line break, and not `replaced`.
char foreignByte(Random& random, char replaced);
/// A letter that a tired eye takes for a digit.
QChar letterForDigit(Random& random);
/// A byte of any value but `replaced`.
char anyByte(Random& random, char replaced);
/// Each of them at a random place.
QByteArray changedBytes(QByteArray bytes, int count, Random& random);
/// Cut short at a random length below the whole.
QByteArray cutShort(const QByteArray& bytes, Random& random);
/// A piece of it once more behind itself.
QByteArray doubledPiece(const QByteArray& bytes, Random& random);

/// The kinds of damage, taken in turn so that a short run meets each of them.
enum class Damage { None, Bytes, Cut, Doubled, Letters, CodePage, Empty, Huge };
Damage damageOfRound(int round);
QString nameOf(Damage damage);

} // namespace zepo
