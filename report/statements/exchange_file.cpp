#include "report/statements/exchange_file.h"

#include "platform/cabinet.h"
#include "platform/files.h"
#include "platform/text.h"
#include "report/statements/statement.h"
#include "schema/tables.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace zepo {
namespace {

const char* const ending = "_1.cab";

struct Member {
    const char* name;
    std::vector<AnyField> fields;
};

const Member tableMember{"Sestava.dbf",
                         {f::sestava, f::radek, f::sloupec, f::kod, f::popis, f::obdobi, f::typ_cislo,
                          f::cinnost, f::opravkovy_filtr, f::danovy, f::stredisko, f::zakazka, f::tisknout,
                          f::novastrana}};
const Member memoMember{"Sestava.fpt", {f::vzorec, f::poznamka}};

CabinetEntry pack(const Member& member, const Records& records)
{
    QJsonArray lines;
    for (const Record& record : records) {
        QJsonArray cells;
        for (const AnyField& field : member.fields) {
            const Value& value = record.value(field);
            cells << (value.isText() ? QJsonValue(value.as<QString>()) : QJsonValue(value.as<qint64>()));
        }
        lines << cells;
    }
    return {member.name, QJsonDocument(lines).toJson()};
}

/// False when the lines are not one for each record with a value for each field and no more, each of them
/// within its column: a longer text would be cut, and a row code cut could be another row's. A text is one
/// that the program stores as it stands: with a NUL the firm's backup could not be restored.
bool unpack(const Member& member, const QJsonArray& lines, Records& records)
{
    if (lines.size() != std::ssize(records))
        return false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QJsonArray cells = lines[i].toArray();
        if (cells.size() != std::ssize(member.fields))
            return false;
        for (qsizetype j = 0; j < std::ssize(member.fields); ++j) {
            const bool isText = member.fields[j].type() == FieldType::Text;
            const QJsonValue cell = cells.at(j);
            if (isText ? !cell.isString() : cell.toInteger(-1) < 0)
                return false;
            const int width = t::sestavy.column(member.fields[j]).width;
            if (isText && ((width > 0 && cell.toString().size() > width) || !isStorableText(cell.toString())))
                return false;
            records[i].setValue(member.fields[j], isText ? Value(cell.toString()) : Value(cell.toInteger()));
        }
    }
    return true;
}

/// Each record is the head, a row or a column, and none comes twice.
bool isWellFormed(const Records& records)
{
    std::set<std::pair<qint64, qint64>> seen;
    return std::ranges::all_of(records, [&](const Record& record) {
        return (record[f::radek] == 0 || record[f::sloupec] == 0)
               && seen.emplace(record[f::radek], record[f::sloupec]).second;
    });
}

Records recordsOf(const QJsonArray& table, const QJsonArray& memos)
{
    Records records(table.size(), Record(t::sestavy));
    try {
        const bool sound = unpack(tableMember, table, records) && unpack(memoMember, memos, records);
        return sound && isWellFormed(records) ? records : Records();
    } catch (const ArithmeticError&) {
        return {};
    }
}

} // namespace

void writeExchangeFile(const QString& folder, const Records& records)
{
    const auto head = std::ranges::find_if(records, isStatementHead);
    if (head == records.end())
        throw Error("Sestavu mezitím vymazal jiný uživatel.");
    writeCabinet(QDir(folder).filePath(safeFileName((*head)[f::popis].trimmed()) + ending),
                 {pack(tableMember, records), pack(memoMember, records)});
}

std::optional<Records> readExchangeFile(const QString& path)
{
    // The largest statement takes some hundred kilobytes; a member far larger is no statement, and would take
    // many times its size to read.
    constexpr qint64 largestMember = 16 << 20;
    if (!path.endsWith(ending))
        return std::nullopt;
    std::optional<QByteArray> table;
    std::optional<QByteArray> memos;
    try {
        table = readCabinetEntry(path, tableMember.name, largestMember);
        memos = readCabinetEntry(path, memoMember.name, largestMember);
    } catch (const CabinetEntryTooLarge&) {
        return std::nullopt;
    }
    if (!table || !memos)
        return std::nullopt;
    return recordsOf(QJsonDocument::fromJson(*table).array(), QJsonDocument::fromJson(*memos).array());
}

} // namespace zepo
