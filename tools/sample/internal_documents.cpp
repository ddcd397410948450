#include "programy/documents/document_template.h"
#include "programy/journals/internal_document.h"
#include "programy/journals/internal_line.h"
#include "tools/sample/agendas.h"

namespace zepo {
namespace {

struct Line {
    const char* text;
    const char* madati;
    const char* dal;
    Money amount;
};

void addInternalDocument(const Sample& sample, QDate date, const QString& text,
                         std::initializer_list<Line> lines)
{
    Records rows;
    for (const Line& line : lines) {
        rows.emplace_back(t::interni_r)
            .set(f::popis, line.text)
            .set(f::madati, sample.account(line.madati))
            .set(f::dal, sample.account(line.dal))
            .set(f::castka, line.amount)
            .set(f::castkacz, line.amount)
            .set(f::id, qint64(rows.size()));
    }
    const Record head = sample.head(kinds::interni, date).set(f::modul, "I").set(f::popis, text);
    storeDocument(sample.context, kinds::interni, {head, rows});
}

void addPayroll(Sample& sample, QDate date)
{
    const Money gross = 1000 * sample.random.between(28, 36);
    addInternalDocument(sample, date, "Mzdy za " + date.toString("M/yyyy"),
                        {{"Hrubé mzdy", "521", "331", gross},
                         {"Pojistné zaměstnanců", "331", "336", (gross * 0.116_d).ceiling()},
                         {"Pojistné zaměstnavatele", "524", "336", (gross * 0.338_d).ceiling()},
                         {"Záloha na daň", "331", "342", gross * 0.15_d}});
}

/// The accountant starts every month's payroll from it and types in the amounts.
void addPayrollTemplate(Sample& sample)
{
    DocumentTemplate payroll(sample.context, kinds::interni, addInternalRules);
    payroll.nacti(OpenMode::New);
    payroll.enter(f::menu, "Mzdy za měsíc").enter(f::doklad, "ID").enter(f::text, "Mzdy za ");
    const Line lines[] = {{"Hrubé mzdy", "521", "331", 0},
                          {"Pojistné zaměstnanců", "331", "336", 0},
                          {"Pojistné zaměstnavatele", "524", "336", 0},
                          {"Záloha na daň", "331", "342", 0}};
    for (const Line& line : lines) {
        const int row = payroll.appendRow();
        payroll.enter(row, templateLine.popis, line.text)
            .enter(row, templateLine.madati, sample.account(line.madati))
            .enter(row, templateLine.dal, sample.account(line.dal));
    }
    if (payroll.save())
        throw Error("The sample payroll template was refused.");
}

} // namespace

void addInternalDocuments(Sample& sample)
{
    if (!sample.context.isDoubleEntry())
        return;
    addPayrollTemplate(sample);
    const int months = std::clamp(sample.documents / 10, 1, sampleEnd.month());
    for (int month = 0; month < months; ++month)
        addPayroll(sample, lastDayOfMonth(sampleStart.addMonths(month)));
}

} // namespace zepo
