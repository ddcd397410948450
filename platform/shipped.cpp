/*
 * Finds the folder of the program's own files and reads its CSV tables into records. Both forms of
 * `shippedTable` get the lines from `shippedLines`, which parses the file with `parseCsv`, and
 * pass them to `toRecords`, which matches cells to fields by the names in the header. A damaged
 * table ends in an `Error` that names it, not in a partial result.
 */
#include "platform/shipped.h"

#include "platform/error.h"
#include "platform/files.h"

#include <QCoreApplication>
#include <QDir>

namespace zepo {
namespace {

QList<QStringList> shippedLines(const QString& name)
{
    try {
        return parseCsv(QString::fromUtf8(readFile(shippedPath("databaze/" + name + ".csv"))));
    } catch (const Error& error) {
        throw Error(QString("Tabulka %1 programu je poškozená: %2 Nainstalujte program znovu.")
                        .arg(name, error.text()));
    }
}

Records toRecords(const QString& name, const QList<QStringList>& lines, const std::vector<AnyField>& fields,
                  Record blank)
{
    // An empty file gives an empty header, so the first field asked for is reported as a missing
    // column.
    const QStringList header = lines.value(0);
    for (const AnyField& field : fields) {
        if (!header.contains(field.name()))
            throw Error(QString("V tabulce %1 chybí sloupec %2.").arg(name, field.name()));
        blank.putValue(field, Value::empty(field.type()));
    }

    Records records;
    for (const QStringList& cells : lines.mid(1)) {
        Record& record = records.emplace_back(blank);
        for (const AnyField& field : fields) {
            // A short row gives an empty text here instead of reading past its end; the count of
            // cells below then rejects it, as it does a row that is too long.
            const std::optional<Value> value =
                Value::parse(cells.value(header.indexOf(field.name())), field.type());
            if (!value || cells.size() != header.size())
                throw Error(QString("V tabulce %1 je chybný řádek „%2“.").arg(name, cells.join(u',')));
            record.setValue(field, *value);
        }
    }
    return records;
}

} // namespace

QString pathapp()
{
    // Beside the program in a build folder, under share/ when it is installed.
    static const QString path = [] {
        // Worked out at the first call and then kept, so the `QCoreApplication` must exist by
        // then.
        const QDir program(QCoreApplication::applicationDirPath());
        return program.exists("databaze") ? program.path()
                                          : QDir::cleanPath(program.filePath("../share/zepo"));
    }();
    return path;
}

QString shippedPath(const QString& relativePath)
{
    return pathapp() + u'/' + relativePath;
}

QList<QStringList> parseCsv(const QString& text)
{
    QList<QStringList> lines;
    QStringList cells{QString()};
    bool inQuotes = false;
    bool inComment = false;
    QChar previous = u'\n';
    int line = 1;
    int quoteLine = 0;
    // The added line end closes a last line that has none of its own.
    for (const QChar character : text + u'\n') {
        if (!inQuotes && character == u'"')
            quoteLine = line;
        line += character == u'\n' ? 1 : 0;
        // A "#" starts a comment only as the first character of a line; elsewhere it belongs to
        // the cell.
        if (inComment || (character == u'#' && previous == u'\n' && !inQuotes)) {
            inComment = character != u'\n';
        } else if (character == u'"') {
            // A doubled quote closes and reopens the text: in "a""b" the second quote ends it, and
            // the third, seeing a quote before it, adds one to the cell and opens it again.
            if (!inQuotes && previous == u'"')
                cells.last() += character;
            inQuotes = !inQuotes;
        } else if (!inQuotes && character == u',') {
            cells << QString();
        } else if (!inQuotes && character == u'\n') {
            // A blank line leaves just one empty cell, which can serve the next line as it is.
            if (cells != QStringList{QString()})
                lines << std::exchange(cells, {QString()});
        } else if (inQuotes || character != u'\r') {
            // Within quotes, commas and line ends arrive here as text. A carriage return outside
            // them is dropped, so files with "\r\n" read the same.
            cells.last() += character;
        }
        previous = character;
    }
    // A file cut inside quotes would lose its last line without a word.
    if (inQuotes)
        throw Error(QString("Text v uvozovkách na řádku %1 nemá konec.").arg(quoteLine));
    return lines;
}

Records shippedTable(const QString& name, const std::vector<AnyField>& fields)
{
    return toRecords(name, shippedLines(name), fields, Record());
}

Records shippedTable(const QString& name, const Table& table)
{
    const QList<QStringList> lines = shippedLines(name);
    std::vector<AnyField> fields;
    for (const Column& column : table.columns()) {
        // Only columns found in the header are asked for, so `toRecords` does not report the
        // others as missing.
        if (lines.value(0).contains(column.field.name()))
            fields.push_back(column.field);
    }
    return toRecords(name, lines, fields, Record(table));
}

} // namespace zepo
