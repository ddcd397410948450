/*
 * Gathers what a layout can read and runs the report on it. layOut reads the layout chosen for the
 * firm, then fills one DataSource step by step: types of stored columns, the firm's own data, the
 * print variables and at last the caller's tables and variables. The functions for queries go to
 * the database instead of the source. Everything must be in place before runReport, which receives
 * the layout, the source and the listener together.
 */
#include "report/print_job.h"

#include "core/amount_texts.h"
#include "core/bank_account.h"
#include "core/context.h"
#include "core/unpaid.h"
#include "platform/date.h"
#include "platform/report/engine.h"
#include "platform/report/layout_reader.h"
#include "platform/text.h"
#include "schema/tables.h"

namespace zepo {

namespace {

using report::DataSource;

// Two passes over all the tables: the first declares the logical columns, the second the others.
// The order matters for a name that occurs with both kinds of type, because its declaration as
// something other than a flag comes later.
void declareStoredColumns(DataSource& source)
{
    // Where a name is a flag in one table and a number in another, the number is what gets printed.
    for (const bool flags : {true, false}) {
        for (const Table* table : firmTables()) {
            for (const Column& column : table->columns()) {
                const FieldType type = column.field.type();
                if ((type == FieldType::Logical) == flags)
                    source.declare(column.field.name(), type);
            }
        }
    }
}

/// JSON, which is how a function hands rows to a query.
QString neuhrazene(const Context& context, const QString& letter, QDate date)
{
    // A letter without a kind leaves payable null, and findPayable is not asked at all. Such a
    // letter, a kind that is not payable and a contract end in the same exception. It is a
    // std::logic_error because a wrong letter is a mistake in the calling query and not a
    // condition of the data.
    const DocumentKind* kind = findKind(letter);
    const Payable* payable = kind ? findPayable(*kind) : nullptr;
    if (!payable || payable->isContract())
        throw std::logic_error("neuhrazene() does not know the module " + letter.toStdString());
    QStringList documents;
    for (const Record& head : unpaidAt(context, *payable, date)) {
        documents << QString(R"({"spojeni":%1,"zustatek":%2,"zustatekcz":%3})")
                         .arg(head[f::spojeni])
                         .arg(head[f::zustatek].raw())
                         .arg(head[f::zustatekcz].raw());
    }
    // With nothing unpaid the result is [], which a query can still read as an array without rows.
    return '[' + documents.join(',') + ']';
}

// The functions are defined on the database and not on the source of one report, and layOut
// defines them again at each run. They hold references to the context and its database, so both
// must live for as long as a query may call them.
void defineFunctions(const Context& context)
{
    using Arguments = QList<Value>;
    Database& db = context.db();
    // The other functions state their number of arguments; this one copes with fewer by reading
    // them through value(), which gives a default Value past the end of the list. A first argument
    // that is not an integer gives an empty text, so given[0] is read as money only after that
    // test.
    db.define("vmene", -1, [&context](const Arguments& given) -> Value {
        if (!given.value(0).isInteger())
            return "";
        return vmene(context, given[0].as<Money>(), given.value(1).as<QString>(),
                     given.value(2).as<QString>(), !given.value(3).isEmpty());
    });
    db.define("neuhrazene", 2, [&context](const Arguments& given) {
        return neuhrazene(context, given[0].as<QString>(), given[1].as<QDate>());
    });
    db.define("slovy", 1, [](const Arguments& given) { return slovy(given[0].as<Money>()); });
    db.define("BankovniUcet", 1,
              [&db](const Arguments& given) { return bankovniUcet(db, given[0].as<QString>()); });
    db.define("BankovniUstav", 1,
              [&db](const Arguments& given) { return bankovniUstav(db, given[0].as<QString>()); });
    db.define("BankovniIban", 1,
              [&db](const Arguments& given) { return bankovniIban(db, given[0].as<QString>()); });
}

void offerFirm(DataSource& source, const Context& context)
{
    // Without a row for the firm an empty record takes its place, so that the layout still finds
    // every firma_ variable with its type.
    const Record firm = context.db().find(t::firma, "1").value_or(Record(t::firma));
    for (const Column& column : t::firma.columns())
        source.setVariable("firma_" + column.field.name(), firm.value(column.field), column.field.type());

    const ScreenHook& state = context.oschook;
    source.setVariable("platce", context.isVatPayer(), FieldType::Logical);
    source.setVariable("podvojne", context.isDoubleEntry(), FieldType::Logical);
    source.setVariable("tiskdzp", state.tiskdzp, FieldType::Logical);
    source.setVariable("obdobirok", context.obdobirok, FieldType::Integer);
    source.setVariable("menafirmy", state.menafirmy, FieldType::Text);
    source.setVariable("menafirmykod", state.menafirmykod, FieldType::Text);
    source.setVariable("tisk_system", state.tisk_system, FieldType::Text);
}

// The wording follows the kind of question: one for unpaid items takes only the closing date, one
// for a period takes both dates and, when given, the document series. The rest name just the year
// of the closing date, so a range ending on 31 December 2024 reads "Rok 2024".
QString periodText(int od_do, const PrintParameters& given)
{
    if (od_do == Printout::UnpaidToDate)
        return "Stav ke dni " + formatDate(given.do_);
    if (od_do != Printout::Period)
        return "Rok " + QString::number(given.do_.year());
    return "Období " + formatDate(given.od) + " – " + formatDate(given.do_)
           + (given.druhdokladu.isEmpty() ? "" : ", řada " + given.druhdokladu);
}

void offerPrintVariables(DataSource& source, const Context& context, const PrintJob& job)
{
    const Printout& printout = job.printout;
    // An open year of 2024 gives 1 January to 31 December 2024, with no document series and firma
    // 0.
    const PrintParameters given = job.parameters.value_or(
        PrintParameters{firstDayOfYear(context.obdobirok), lastDayOfYear(context.obdobirok)});

    source.setVariable("print_param", printout.od_do, FieldType::Integer);
    source.setVariable("print_do", given.do_, FieldType::Date);
    // print_firma and print_od exclude each other, and print_druhdokladu exists for a period
    // alone. A layout that reads one of them must belong to a printout of the matching kind.
    if (printout.od_do == Printout::UnpaidToDate)
        source.setVariable("print_firma", given.firma, FieldType::Integer);
    else
        source.setVariable("print_od", given.od, FieldType::Date);
    if (printout.od_do == Printout::Period)
        source.setVariable("print_druhdokladu", given.druhdokladu, FieldType::Text);
    source.setVariable("print_obdobi", periodText(printout.od_do, given), FieldType::Text);
    source.setVariable("print_marked", printout.rows == Printout::Rows::Marked, FieldType::Logical);

    source.setVariable("printparametry", upper(job.formName.trimmed()), FieldType::Text);
    source.setVariable("printjobname", printout.text, FieldType::Text);
    // An invalid date means that the caller chose none, and the context's today is used.
    source.setVariable("printdatum", job.printdatum.isValid() ? job.printdatum : context.today(),
                       FieldType::Date);
    source.setVariable("language", printout.language, FieldType::Integer);
    for (const auto& [name, text] : printout.variables)
        source.setVariable(name, text, FieldType::Text);
}

// Not every list has the column, so its presence is tested before its value is read; a row without
// it counts as unmarked.
bool isMarked(const Record& row)
{
    const FieldName mark("vyber");
    return row.has(mark) && !row.value(mark).isEmpty();
}

void offerCallersData(DataSource& source, const PrintJob& job)
{
    const PrintData& data = job.data;
    Records current;
    // An index outside the list, such as -1 or any index into an empty list, leaves the table
    // without rows instead of reading past the end.
    if (data.current >= 0 && data.current < std::ssize(data.list))
        current.push_back(data.list[data.current]);
    Records marked;
    std::ranges::copy_if(data.list, std::back_inserter(marked), isMarked);

    const Printout::Rows rows = job.printout.rows;
    // What the layout sees as "list" depends on the printout: the whole list, the marked rows or
    // the current row alone. With three rows of which the first and third are marked, and the
    // second current, those are three, two and one rows. "current" is offered beside it in each
    // case.
    source.addTable("list", rows == Printout::Rows::All      ? data.list
                            : rows == Printout::Rows::Marked ? marked
                                                             : current);
    source.addTable("current", current);
    for (const auto& [name, records] : data.tables)
        source.addTable(name, records);

    const FieldList& variables = data.variables.fields();
    // Names and values are matched by position, so the record's field list and its values must run
    // in the same order.
    for (int i = 0; i < variables.size(); ++i)
        source.setVariable(variables.at(i).name(), data.variables.values()[i]);
    // Only the types are declared here; the values come with the records of the tables.
    for (const AnyField& field : data.fields)
        source.declare(field.name(), field.type());
}

} // namespace

report::Pages layOut(const Context& context, const PrintJob& job, report::ReportListener& listener)
{
    const QString& path = job.printout.layoutFor(context);
    const report::Layout layout = report::readLayout(path, librariesOf(path));

    DataSource source(context.db());
    defineFunctions(context);
    declareStoredColumns(source);
    offerFirm(source, context);
    offerPrintVariables(source, context, job);
    offerCallersData(source, job);
    return report::runReport(layout, source, listener);
}

} // namespace zepo
