#include "platform/error.h"
#include "platform/files.h"
#include "platform/little_endian.h"
#include "platform/workbook_formats.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>

#include <algorithm>
#include <freexl.h>

// The library that reads .xls has been seen to crash on damaged files, so the program's own reader
// `zepo-xls` runs it apart, and hands back what it read in the form below:
//
//   'S' length text                     a sheet's name, in UTF-8
//   'N' row column number               a number, as 8 bytes of a double
//   'T' row column length text          a text
//   'D' row column length text          a date or a time, as `shownDate` writes it
//   'L' row column length text          a logical value, as the program writes it
//   'X' row column length text          an error, as the spreadsheet writes it
//   'F' row column length text          a formula without its result
//   'E' row column                      an empty cell
//   'Z'                                 the end
//
// Rows and lengths take 4 bytes, columns 2, all little-endian.

namespace zepo {
namespace {

constexpr int readingSeconds = 20;

void check(int result)
{
    requireSoundWorkbook(result == FREEXL_OK);
}

SheetCell cellOf(const FreeXL_CellValue& cell)
{
    switch (cell.type) {
    case FREEXL_CELL_INT:
        return SheetCell(cell.value.int_value);
    case FREEXL_CELL_DOUBLE:
        return SheetCell(cell.value.double_value);
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
        return SheetCell(QString::fromUtf8(cell.value.text_value));
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME: {
        // As "2026-03-14", "2026-03-14 12:30:00" or "12:30:00".
        const QString given = QString::fromUtf8(cell.value.text_value);
        const QDate date = QDate::fromString(given.left(10), Qt::ISODate);
        const QTime time = QTime::fromString(given.right(8), Qt::ISODate);
        const QString shown = shownDate(date, cell.type == FREEXL_CELL_DATE ? QTime() : time);
        return SheetCell::date(shown.isEmpty() ? given : shown);
    }
    default:
        return {};
    }
}

/// The file read by the library in this process.
class FreeXlBook {
public:
    /// The file's bytes, which `soundXlsStream` has found sound, are those that the library reads there.
    FreeXlBook(const QString& path, QByteArray bytes) : m_bytes(std::move(bytes))
    {
        const void* handle = nullptr;
        const int result = freexl_open(QFile::encodeName(path).constData(), &handle);
        // A failed opening leaves a handle to be closed too.
        m_book.reset(handle);
        check(result);
        requireSoundWorkbook(info(FREEXL_BIFF_PASSWORD) != FREEXL_BIFF_OBFUSCATED);
    }

    QStringList sheetNames() const
    {
        QStringList names;
        for (unsigned index = 0, count = info(FREEXL_BIFF_SHEET_COUNT); index < count; ++index) {
            const char* name = nullptr;
            check(freexl_get_worksheet_name(m_book.get(), ushort(index), &name));
            names << QString::fromUtf8(name);
        }
        return names;
    }

    Worksheet sheet(int index) const
    {
        unsigned rows = 0;
        ushort columns = 0;
        check(freexl_select_active_worksheet(m_book.get(), ushort(index)));
        check(freexl_worksheet_dimensions(m_book.get(), &rows, &columns));
        Worksheet sheet;
        for (unsigned row = 0; row < rows; ++row) {
            for (ushort column = 0; column < columns; ++column) {
                FreeXL_CellValue cell;
                check(freexl_get_cell_value(m_book.get(), row, column, &cell));
                if (cell.type != FREEXL_CELL_NULL)
                    sheet.set(int(row) + 1, column + 1, cellOf(cell));
            }
        }
        addFormulaResults(sheet, m_bytes, sheetNames().value(index));
        return sheet;
    }

private:
    unsigned info(ushort what) const
    {
        unsigned answer = 0;
        check(freexl_get_info(m_book.get(), what, &answer));
        return answer;
    }

    QByteArray m_bytes;
    std::unique_ptr<const void, decltype(&freexl_close)> m_book{nullptr, freexl_close};
};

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

    void read(QStringList& names, Worksheet& sheet)
    {
        for (char kind = take<char>(); kind != 'Z'; kind = take<char>()) {
            if (kind == 'S') {
                names << text();
                continue;
            }
            const auto row = take<quint32>();
            const auto column = take<quint16>();
            requireSoundWorkbook(row >= 1 && row <= 1 << 20 && column >= 1);
            sheet.set(int(row), column, cellOf(kind));
        }
        requireSoundWorkbook(m_at == m_bytes.size());
    }

private:
    SheetCell cellOf(char kind)
    {
        switch (kind) {
        case 'N':
            return SheetCell(take<double>());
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
};

WorkbookTooLarge tooLarge()
{
    return WorkbookTooLarge(QString("Sešit je příliš velký: má víc než %L1 buněk nebo %2 MB dat.")
                                .arg(mostCells)
                                .arg(largestPart >> 20));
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
    if (reader.exitStatus() == QProcess::NormalExit && reader.exitCode() == xlsTooLarge)
        throw tooLarge();
    if (reader.exitStatus() == QProcess::NormalExit && reader.exitCode() == xlsRefused) {
        // A sentence of the reader's, which a file that got the better of it could have written: only a short
        // text is shown.
        constexpr qsizetype longestRefusal = 1000;
        const QString text = QString::fromUtf8(answer);
        requireSoundWorkbook(answer.size() <= longestRefusal && !text.isEmpty()
                             && std::ranges::all_of(text, [](QChar letter) {
                                    return letter.isPrint() && letter != QChar::ReplacementCharacter;
                                }));
        throw Error(text);
    }
    // A crash, a limit or an error of the library alike.
    requireSoundWorkbook(reader.exitStatus() == QProcess::NormalExit && reader.exitCode() == 0);
    return answer;
}

class XlsWorkbook : public Workbook {
public:
    explicit XlsWorkbook(const QString& path) : m_path(path)
    {
        Worksheet none;
        Answer(askReader(path, {})).read(m_names, none);
    }

    QStringList sheetNames() const override { return m_names; }
    // The reader does not yet hand over which sheets are hidden, nor the one that the workbook opens at.
    bool isHidden(int) const override { return false; }
    int openingSheet() const override { return 0; }

    Worksheet sheet(int index) const override
    {
        requireSoundWorkbook(index >= 0 && index < m_names.size());
        QStringList names;
        Worksheet sheet;
        Answer(askReader(m_path, {QString::number(index)})).read(names, sheet);
        requireSoundWorkbook(names == m_names);
        return sheet;
    }

private:
    QString m_path;
    QStringList m_names;
};

} // namespace

QByteArray xlsCells(const QString& path, std::optional<int> sheet)
{
    // In the order of `SheetCell::Kind`.
    constexpr char kindLetters[] = "ETNDLXFR";
    static_assert(sizeof kindLetters == int(SheetCell::Kind::EmptyResult) + 2);
    QByteArray file = readFile(path);
    soundXlsStream(file);
    const FreeXlBook book(path, std::move(file));
    QByteArray answer;
    for (const QString& name : book.sheetNames()) {
        answer += 'S';
        putText(answer, name);
    }
    if (sheet) {
        const Worksheet cells = book.sheet(*sheet);
        for (const auto& [place, cell] : cells.cells()) {
            const auto& [row, column] = place;
            answer += kindLetters[int(cell.kind())];
            put(answer, quint32(row));
            put(answer, quint16(column));
            if (cell.kind() == SheetCell::Kind::Number)
                put(answer, cell.number());
            else if (cell.kind() != SheetCell::Kind::Empty)
                putText(answer, cell.shown());
            if (answer.size() > largestPart)
                throw tooLarge();
        }
    }
    return answer + 'Z';
}

std::unique_ptr<Workbook> openXls(const QString& path)
{
    return std::make_unique<XlsWorkbook>(path);
}

} // namespace zepo
