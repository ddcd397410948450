#include "platform/error.h"
#include "platform/files.h"
#include "platform/little_endian.h"
#include "platform/workbook_formats.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSet>

#include <algorithm>

// A workbook from outside is read by the program's own reader `zepo-xls` in a confined process of its own, so
// that a file that got the better of the reading could end nothing but that process. It hands back what it
// read in the form below:
//
//   'S' length text                     a sheet's name, in UTF-8
//   'H' index                           a hidden sheet, counted from 0
//   'O' index                           the sheet that the workbook opens at
//   'N' row column number               a number, as 8 bytes of a double
//   'P' row column number digits        a number padded with zeros to the digits of 1 byte
//   'C' row column number digits length text   a number whose format shows the currency of the text
//   'T' row column length text          a text
//   'D' row column length text          a date or a time, as `shownDate` writes it
//   'L' row column length text          a logical value, as the program writes it
//   'X' row column length text          an error, as the spreadsheet writes it
//   'F' row column length text          a formula without its result
//   'R' row column length text          a formula whose result is an empty text
//   'E' row column                      an empty cell
//   'Z'                                 the end
//
// Rows, indexes and lengths take 4 bytes, columns 2, all little-endian.

namespace zepo {
namespace {

constexpr int readingSeconds = 20;

template <typename T>
void put(QByteArray& bytes, T number)
{
    char little[sizeof(T)];
    qToLittleEndian(number, little);
    bytes.append(little, sizeof little);
}

void putText(QByteArray& bytes, const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    put(bytes, quint32(utf8.size()));
    bytes += utf8;
}

/// Reads what `xlsCells` wrote, trusting nothing of it.
class Answer {
public:
    explicit Answer(QByteArray bytes) : m_bytes(std::move(bytes)) {}

    void read(XlsBook& book)
    {
        for (char kind = take<char>(); kind != 'Z'; kind = take<char>()) {
            if (kind == 'S') {
                names(book) << text();
                continue;
            }
            if (kind == 'H' || kind == 'O') {
                const auto index = take<quint32>();
                requireSoundWorkbook(index < quint32(book.names.size()));
                if (kind == 'H') {
                    // In order, so that a sheet is found among them by halves.
                    requireSoundWorkbook(book.hidden.empty() || int(index) > book.hidden.back());
                    book.hidden.push_back(int(index));
                } else
                    book.opening = int(index);
                continue;
            }
            const auto row = take<quint32>();
            const auto column = take<quint16>();
            requireSoundWorkbook(row >= 1 && row <= 1 << 20 && column >= 1);
            book.sheet.set(int(row), column, cellOf(kind));
        }
        requireSoundWorkbook(m_at == m_bytes.size());
    }

private:
    /// The names come first.
    QStringList& names(XlsBook& book)
    {
        requireSoundWorkbook(book.hidden.empty() && book.opening == 0 && book.sheet.cells().empty());
        return book.names;
    }

    SheetCell cellOf(char kind)
    {
        switch (kind) {
        case 'N':
            return SheetCell(take<double>());
        case 'P': {
            const auto number = take<double>();
            return SheetCell(number, take<quint8>());
        }
        case 'C': {
            const auto number = take<double>();
            const auto digits = take<quint8>();
            const QString currency = text();
            requireSoundWorkbook(!currency.isEmpty());
            // The cells of a format share the text of its currency, as those of an .xlsx do.
            return SheetCell(number, digits, *m_currencies.insert(currency));
        }
        case 'T':
            return SheetCell(text());
        case 'D':
            return SheetCell::date(text());
        case 'L':
            return SheetCell::logical(text() == u"PRAVDA");
        case 'X':
            return SheetCell::error(text());
        case 'F':
            return SheetCell::formula(text());
        case 'R':
            return SheetCell::emptyResult(text());
        case 'E':
            return SheetCell();
        default:
            requireSoundWorkbook(false);
            return {};
        }
    }

    template <typename T>
    T take()
    {
        requireSoundWorkbook(m_at + qsizetype(sizeof(T)) <= m_bytes.size());
        m_at += sizeof(T);
        return numberAt<T>(m_bytes, m_at - sizeof(T));
    }

    QString text()
    {
        const auto length = take<quint32>();
        requireSoundWorkbook(length <= m_bytes.size() - m_at);
        m_at += length;
        return QString::fromUtf8(m_bytes.sliced(m_at - length, length));
    }

    QByteArray m_bytes;
    qsizetype m_at = 0;
    QSet<QString> m_currencies;
};

WorkbookTooLarge tooLarge()
{
    return WorkbookTooLarge(
        QString("Sešit je příliš velký: jeho list má po přečtení víc než %1 MB dat.").arg(largestPart >> 20));
}

QString readerProgram()
{
    // Beside the program in a build folder, among the helpers of the package when it is installed.
    const QDir folder(QCoreApplication::applicationDirPath());
    for (const char* name : {"zepo-xls", "../libexec/zepo/zepo-xls"}) {
        if (QFileInfo(folder.filePath(name)).isExecutable())
            return QDir::cleanPath(folder.filePath(name));
    }
    throw Error("Chybí program zepo-xls, který čte sešity .xls. Zkuste program znovu nainstalovat.");
}

/// What the reader says of the file, within its time and `largestPart`.
QByteArray askReader(const QString& path, const QStringList& sheet)
{
    QProcess reader;
    reader.setStandardInputFile(QProcess::nullDevice());
    reader.setStandardErrorFile(QProcess::nullDevice());
    reader.start(readerProgram(), QStringList{path} + sheet, QIODevice::ReadOnly);
    if (!reader.waitForStarted())
        throw Error("Program zepo-xls, který čte sešity .xls, nelze spustit: " + reader.errorString());

    const QDeadlineTimer deadline(readingSeconds * 1000);
    QByteArray answer;
    for (;;) {
        const bool more = reader.waitForReadyRead(int(deadline.remainingTime()));
        answer += reader.readAllStandardOutput();
        if (answer.size() > largestPart || deadline.hasExpired()) {
            reader.kill();
            reader.waitForFinished();
            if (answer.size() > largestPart)
                throw tooLarge();
            throw Error(QString("Sešit se nepodařilo přečíst ani za %1 sekund, zřejmě je poškozený.")
                            .arg(readingSeconds));
        }
        if (!more && reader.state() == QProcess::NotRunning)
            break;
    }
    answer += reader.readAllStandardOutput();
    const bool tooLargeFile = reader.exitCode() == xlsTooLarge;
    if (reader.exitStatus() == QProcess::NormalExit && (tooLargeFile || reader.exitCode() == xlsRefused)) {
        // A sentence of the reader's, which a file that got the better of it could have written: only a short
        // text is shown.
        constexpr qsizetype longestRefusal = 1000;
        const QString text = QString::fromUtf8(answer);
        requireSoundWorkbook(answer.size() <= longestRefusal && !text.isEmpty()
                             && std::ranges::all_of(text, [](QChar letter) {
                                    return letter.isPrint() && letter != QChar::ReplacementCharacter;
                                }));
        if (tooLargeFile)
            throw WorkbookTooLarge(text);
        throw Error(text);
    }
    // A crash, a limit or an error of the library alike.
    requireSoundWorkbook(reader.exitStatus() == QProcess::NormalExit && reader.exitCode() == 0);
    return answer;
}

class XlsWorkbook : public Workbook {
public:
    explicit XlsWorkbook(const QString& path) : m_path(path) { Answer(askReader(path, {})).read(m_book); }

    QStringList sheetNames() const override { return m_book.names; }
    bool isHidden(int index) const override { return std::ranges::binary_search(m_book.hidden, index); }
    int openingSheet() const override { return m_book.opening; }

    Worksheet sheet(int index) const override
    {
        requireSoundWorkbook(index >= 0 && index < m_book.names.size());
        XlsBook book;
        Answer(askReader(m_path, {QString::number(index)})).read(book);
        requireSoundWorkbook(book.names == m_book.names);
        return std::move(book.sheet);
    }

private:
    QString m_path;
    XlsBook m_book;
};

} // namespace

QByteArray xlsCells(const QString& path, std::optional<int> sheet)
{
    // In the order of `SheetCell::Kind`.
    constexpr char kindLetters[] = "ETNDLXFR";
    static_assert(sizeof kindLetters == int(SheetCell::Kind::EmptyResult) + 2);
    const XlsBook book = readXls(readFile(path), sheet);
    QByteArray answer;
    for (const QString& name : book.names) {
        answer += 'S';
        putText(answer, name);
    }
    for (const int index : book.hidden) {
        answer += 'H';
        put(answer, quint32(index));
    }
    answer += 'O';
    put(answer, quint32(book.opening));
    for (const auto& [place, cell] : book.sheet.cells()) {
        const auto& [row, column] = place;
        const bool isNumber = cell.kind() == SheetCell::Kind::Number;
        const bool inCurrency = isNumber && !cell.currency().isEmpty();
        const bool padded = isNumber && (cell.digits() > 0 || inCurrency);
        answer += inCurrency ? 'C' : padded ? 'P' : kindLetters[int(cell.kind())];
        put(answer, quint32(row));
        put(answer, quint16(column));
        if (cell.kind() == SheetCell::Kind::Number)
            put(answer, cell.number());
        else if (cell.kind() != SheetCell::Kind::Empty)
            putText(answer, cell.shown());
        if (padded)
            put(answer, quint8(std::min(cell.digits(), 255)));
        if (inCurrency)
            putText(answer, cell.currency());
        if (answer.size() > largestPart)
            throw tooLarge();
    }
    return answer + 'Z';
}

std::unique_ptr<Workbook> openXls(const QString& path)
{
    return std::make_unique<XlsWorkbook>(path);
}

} // namespace zepo
