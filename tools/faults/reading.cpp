/*
 * Drives one running program through the reading of damaged files and judges what it does. A
 * caller wraps a reading in watch, which measures time, memory and stray files; perform and
 * importGoods act as the user and gather the messages into a Verdict, which the expectations then
 * test. A Finding that leaves a reading ends that reading alone and is counted. The free functions
 * at the end make the damage, drawing from the given Random.
 */
#include "tools/faults/reading.h"

#include "core/context.h"
#include "platform/files.h"
#include "schema/firm_file.h"
#include "tests/support/file_dialog.h"
#include "tools/faults/audit.h"
#include "tools/faults/worker.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QRegularExpression>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace zepo {
namespace {

/// A reading that takes longer has hung.
constexpr int secondsUntilHung = 120;
/// One that takes longer keeps the user waiting for a file that no user has. Both sanitizers make the
/// program some ten times slower than the build that users run.
constexpr int longestSeconds =
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    60;
#else
    // Kept below secondsUntilHung, so that a slow reading is reported before the alarm goes off.
    20;
#endif

/// Memory that one reading may take beyond what the program held before. No goods price list, statement or
/// backup of a small firm comes near it. The sanitizers keep freed memory for a while, and lift the limit of
/// memory that the reader of .xls sets itself, whose library reads a file of 60 MB in some 1.3 GB there.
constexpr qint64 boundKb =
#ifdef __SANITIZE_ADDRESS__
    1'600'000;
#else
    600'000;
#endif

// The key includes its colon: from a line such as "VmRSS: 51234 kB" the result is 51234. An
// unreadable file or a missing key gives 0.
qint64 statusKb(const char* key)
{
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(qsizetype(qstrlen(key))).trimmed().split(' ').value(0).toLongLong();
    }
    return 0;
}

} // namespace

QString Verdict::said() const
{
    QStringList texts;
    for (const Message& message : told)
        texts << message.instruction + " / " + message.text + " / " + message.expanded + " / "
                     + message.footer;
    return texts.isEmpty() ? "nothing" : texts.join(" | ");
}

ReadingBench::ReadingBench(RunningProgram& program, const QString& root, Random& random)
    : program(program), user(program.user), context(program.context), random(random), m_root(root)
{
    QDir(root).mkpath("in");
    // Opened before the process is confined: the peak of its memory is reset through it.
    m_peakFile = open("/proc/self/clear_refs", O_WRONLY | O_CLOEXEC);
}

QString ReadingBench::input(const QString& name) const
{
    return m_root + "/in/" + name;
}

QString ReadingBench::dataFolder() const
{
    return context.pathdata;
}

QByteArray ReadingBench::firmBytes() const
{
    return readFile(firmFile(context.pathfirma));
}

ReadingBench::Listing ReadingBench::outside() const
{
    Listing files;
    const QStringList own{m_root + "/data", m_root + "/home"};
    QDirIterator it(m_root, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo file = it.nextFileInfo();
        const QString path = file.filePath();
        // The slash keeps a neighbour such as data2 from passing for a part of data.
        if (std::ranges::any_of(
                own, [&](const QString& folder) { return path == folder || path.startsWith(folder + '/'); }))
            continue;
        files[path] = {file.size(), file.lastModified()};
    }
    return files;
}

void ReadingBench::watch(const QString& label, const std::function<void()>& reading)
{
    // Said first, so that the label is already out if the reading takes the process down.
    say(label);
    const Listing before = outside();
    // Writing 5 sets the peak in VmHWM back to the present use. Without that the peak would
    // include earlier readings, so a failure switches the memory check below off for good.
    if (m_peakFile >= 0 && write(m_peakFile, "5", 1) != 1)
        m_peakFile = -1;
    const qint64 held = statusKb("VmRSS:");
    QElapsedTimer clock;
    clock.start();
    // The signal ends a process that does not handle it, so the alarm is called off as soon as the
    // reading returns or throws a Finding.
    alarm(secondsUntilHung);
    try {
        reading();
    } catch (const Finding& finding) {
        alarm(0);
        ++m_findings;
        const QStringList lines = QString(finding.what()).split(u'\n');
        say("FOUND: " + lines.front());
        for (const QString& line : lines.mid(1))
            say("    " + line.trimmed());
        return;
    }
    alarm(0);
    // Growth over what was held at the start: from 200,000 kB to a peak of 850,000 is 650,000,
    // which is over the bound of 600,000 and is reported as 634 MB.
    const qint64 taken = statusKb("VmHWM:") - held;
    QStringList found;
    if (clock.elapsed() > longestSeconds * 1000)
        found << label + QString(": the reading took %1 s").arg(clock.elapsed() / 1000);
    if (m_peakFile >= 0 && taken > boundKb)
        found << label + QString(": the reading took %1 MB of memory").arg(taken / 1024);
    // A process that the program starts to read for it, the largest of them so far.
    rusage children{};
    // Linux gives the largest of all children that have ended and been waited for, a figure that
    // does not fall. Without the comparison with the last peak, one large child would be reported
    // again after each later reading.
    if (getrusage(RUSAGE_CHILDREN, &children) == 0
        && children.ru_maxrss > std::max(boundKb, m_childrenPeakKb))
        found << label + QString(": a process of the program took %1 MB").arg(children.ru_maxrss / 1024);
    m_childrenPeakKb = std::max<qint64>(m_childrenPeakKb, children.ru_maxrss);
    QStringList written;
    for (const auto& [path, state] : outside()) {
        if (!before.contains(path) || before.at(path) != state)
            written << path.mid(m_root.size());
    }
    if (!written.isEmpty())
        found << label + ": written outside the program's folders: " + written.join(", ");
    for (const QString& finding : found)
        say("FOUND: " + finding);
    m_findings += int(found.size());
}

void ReadingBench::answerAll(Verdict& verdict)
{
    // An answer can bring up another message, hence the loop.
    while (user.hasMessage()) {
        const Message message = user.message();
        verdict.told.push_back(message);
        const int buttons = int(message.buttons);
        Button mildest = Button::None;
        // The order is the rule: a question that offers both Ne and OK gets Ne, so that nothing is
        // agreed to that can be declined.
        for (const Button button : {Button::Ne, Button::Storno, Button::Zavrit, Button::OK}) {
            if (buttons & int(button)) {
                mildest = button;
                break;
            }
        }
        user.answer(mildest);
    }
}

Verdict ReadingBench::perform(const std::function<void()>& action)
{
    Verdict verdict;
    bool done = false;
    // The action may still be waiting behind a message when run comes back. The loop below stays
    // until done is set, because the action writes to it and it lives in this call.
    user.run([&] {
        action();
        done = true;
    });
    // A download runs a loop of its own, in which the program waits for nothing but the transfer.
    while (!done) {
        user.waitUntil([&] { return done || user.hasMessage(); });
        answerAll(verdict);
    }
    answerAll(verdict);
    return verdict;
}

void ReadingBench::expectClear(const Verdict& verdict, const QString& label) const
{
    // A verdict without messages passes, so a caller that wants the user to be told something must
    // test that itself.
    for (const Message& message : verdict.told) {
        expect(message.instruction != u"Závažná chyba" && !message.text.trimmed().isEmpty(),
               label + ": the user reads no clear message: " + verdict.said());
        // Czech has no word without a vowel, and the program speaks no other language.
        expect(!message.text.contains(QRegularExpression("\\b(error|failed|cannot|invalid|exception)\\b",
                                                         QRegularExpression::CaseInsensitiveOption)),
               label + ": the user reads a message that is not Czech: " + verdict.said());
    }
}

void ReadingBench::expectSameFirm(const QByteArray& before, const Verdict& verdict,
                                  const QString& label) const
{
    expect(firmBytes() == before, label + ": the firm has changed, and the user reads: " + verdict.said());
}

void ReadingBench::expectRefused(bool done, const QByteArray& before, const Verdict& verdict,
                                 const QString& label) const
{
    expect(!done, label + ": read without a word");
    expectClear(verdict, label);
    expectSameFirm(before, verdict, label);
}

void ReadingBench::expectNamesCell(const Verdict& verdict, const QString& cell, const QString& label) const
{
    const QString said = verdict.said();
    // With B2 as the cell, neither AB2 nor B21 is a match. The name goes into the pattern as it
    // stands, so it must be plain letters and digits.
    expect(said.contains(QRegularExpression("(?<![A-Z0-9])" + cell + "(?![0-9])")),
           label + ": the refusal does not name the cell " + cell + ": " + said);
}

ReadingBench::GoodsImport ReadingBench::importGoods(const QString& path, Verdict& verdict,
                                                    const std::function<void()>& chooseColumns)
{
    user.closeEverything();
    user.open("zbozi");
    user.click("Import");
    user.click("Soubor");
    choosePath(user, path);
    answerAll(verdict);
    GoodsImport outcome{.refusedOnChoice = verdict.refused()};
    if (!outcome.refusedOnChoice) {
        chooseColumns();
        user.click("Importovat");
        answerAll(verdict);
    }
    // Exactly one message, counting those that were in the verdict before, so the caller passes an
    // empty one.
    outcome.done = verdict.told.size() == 1
                   && verdict.told[0].text == u"Import do číselníku zboží byl úspěšně dokončen.";
    return outcome;
}

char foreignByte(Random& random, char replaced)
{
    static const QByteArray foreign =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz!#$%&*/:;<=>?@[]^_`{|}~"
        "\x01\x07\x1a\x7f\x8a\x9a\xa0\xe8\xec\xf8\xff";
    // The replaced byte is left out by drawing from one place fewer and stepping over it: if it
    // stands at 2, a draw of 1 stays and a draw of 2 becomes 3. This needs each byte to stand in
    // the list once.
    const int skipped = int(foreign.indexOf(replaced));
    int at = random.between(0, int(foreign.size()) - (skipped < 0 ? 1 : 2));
    if (skipped >= 0 && at >= skipped)
        ++at;
    return foreign[at];
}

QChar letterForDigit(Random& random)
{
    static const QString letters = "OolISBZgqx";
    return letters[random.between(0, int(letters.size()) - 1)];
}

char anyByte(Random& random, char replaced)
{
    // Steps over the old value: for 65, a draw of 64 stays and 65 becomes 66, so the byte does
    // change. The cast matters where char is signed, as bytes from 128 up would compare as
    // negative.
    const int value = random.between(0, 254);
    return char(value >= uchar(replaced) ? value + 1 : value);
}

QByteArray changedBytes(QByteArray bytes, int count, Random& random)
{
    // A place can be drawn twice, so count is the most that can differ, not a promise.
    for (; count > 0 && !bytes.isEmpty(); --count) {
        const int at = random.between(0, int(bytes.size()) - 1);
        bytes[at] = anyByte(random, bytes[at]);
    }
    return bytes;
}

QByteArray cutShort(const QByteArray& bytes, Random& random)
{
    // At least the last byte goes; empty input stays empty.
    return bytes.left(random.between(0, std::max(0, int(bytes.size()) - 1)));
}

QByteArray doubledPiece(const QByteArray& bytes, Random& random)
{
    // From 2 with length 3, abcdef becomes abcde followed by cdef. A start at the very end repeats
    // nothing.
    const int from = random.between(0, int(bytes.size()));
    const int length = random.between(1, std::max(1, std::min(4096, int(bytes.size()) - from)));
    return bytes.left(from + length) + bytes.mid(from);
}

Damage damageOfRound(int round)
{
    // Counts on Huge being the last kind. With the eight named below, round 10 gives 2, which is
    // cut short.
    constexpr int kinds = int(Damage::Huge) + 1;
    return Damage(round % kinds);
}

QString nameOf(Damage damage)
{
    // Indexed by the value of the kind, so the names must keep the order of the enumeration.
    static const char* const names[] = {
        "whole", "bytes changed", "cut short", "doubled", "letters in numbers", "another code page",
        "empty", "huge"};
    return names[int(damage)];
}

} // namespace zepo
