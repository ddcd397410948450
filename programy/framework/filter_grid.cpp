/*
 * Shows the filter of a list as an editable grid and turns what was typed into a list condition.
 * rowsFor drops the rows that do not apply to the open firm and keeps the others in two parallel
 * lists, so an index means the same row in definitions and in values; lookups by name, the pick
 * button and condition() rely on that. Changes made by code go through setValue, which refreshes
 * the grid and notifies the form as the grid's own change callback does.
 */
#include "programy/framework/filter_grid.h"

#include "core/context.h"
#include "platform/text.h"
#include "programy/framework/pform.h"
#include "programy/framework/workspace.h"

namespace zepo {
namespace {

constexpr Field<QString> label{"pole"};
constexpr Field<QString> typpole{"typpole"};
constexpr Field<QString> filtr{"filtr"};
constexpr Field<qint64> position{"poradi"};

const Table& tempFiltr()
{
    static const Table table("TempFiltr", {{label}, {typpole}, {filtr, 254}, {position}});
    return table;
}

QString kindName(const FilterRow& row)
{
    using Kind = FilterRow::Kind;
    // A kind added to the enum needs an entry here, because at() throws for a missing key.
    static const std::map<Kind, QString> names{{Kind::Text, "text"},     {Kind::Whole, "číslo"},
                                               {Kind::Amount, "číslo"},  {Kind::Date, "datum"},
                                               {Kind::Choice, "seznam"}, {Kind::None, ""}};
    return row.zdroj.isEmpty() ? names.at(row.kind) : "číselník";
}

TempFiltr rowsFor(const Context& context, const FilterRows& rows)
{
    TempFiltr result;
    for (const FilterRow& row : rows) {
        // An empty ucto fits any typucetnictvi; a row marked platce stays only when the firm is a
        // VAT payer.
        if ((!row.ucto.isEmpty() && row.ucto != context.oschook.typucetnictvi)
            || (row.platce && !context.isVatPayer()))
            continue;
        // The position is the size of definitions before the push below, which is the row's own
        // index: if the second of three rows is dropped, the third gets 1. Swapping the two pushes
        // would make it one too high.
        result.values.push_back(
            Record(tempFiltr())
                .set(label, row.pole)
                .set(typpole, kindName(row))
                .set(filtr, QString(row.iniciovat).replace("ObdobiRok", QString::number(context.obdobirok)))
                .set(position, std::ssize(result.definitions)));
        result.definitions.push_back(row);
    }
    return result;
}

Choices choicesOf(const FilterRow& row)
{
    Choices choices;
    if (row.kind == FilterRow::Kind::Choice)
        choices.push_back({"", "(vše)"});
    for (const FilterRow::Option& choice : row.choices)
        choices.push_back({choice.text, choice.text});
    return choices;
}

} // namespace

// TempFiltr is the first base, so both lists are filled before EditGrid receives them. columnsOf
// runs while the grid itself is not yet built, so it may only capture the pointer for later calls.
FilterGrid::FilterGrid(Pform& form, const FilterRows& rows)
    : TempFiltr(rowsFor(form.context(), rows)),
      EditGrid(form, "Filtr1", columnsOf(this), values,
               {.changed = [&form](auto&&...) { form.setZmenenVyber(false); }})
{
    setAccessibleName("Filtr");
    form.offer(Command::sloupce,
               [&form] {
                   form.messagebox({.instruction = "Nelze měnit sloupce",
                                    .text = "U mřížky pro filtr nelze upravovat zobrazení sloupců.",
                                    .buttons = Buttons::Storno,
                                    .icon = MessageIcon::Error});
               })
        .within(*this);
}

GridColumns FilterGrid::columnsOf(FilterGrid* grid)
{
    // Finds the definition through the stored position, since the callbacks get a record and not
    // its index.
    const auto definition = [grid](const Record& row) -> const FilterRow& {
        return grid->definitions[row[position]];
    };
    return {
        col(label, "Pole", 28).tip("Filtrované pole").readOnly(),
        col(typpole, "Typ", 9).tip("Typ filtrovaného pole").readOnly(),
        col(filtr, "Filtr", 40)
            .tip("Definice filtru pole")
            .stretch()
            .choices([definition](const Record& row) { return choicesOf(definition(row)); })
            .button([grid](int row) { grid->pick(row); },
                    [definition](const Record& row) { return !definition(row).zdroj.isEmpty(); }),
    };
}

QString FilterGrid::listTip() const
{
    return definitions[currentRow()].zdroj.isEmpty() ? "Výběr filtru pole" : "Výběr filtru pole z číselníku";
}

int FilterGrid::rowOf(const QString& pole) const
{
    // Both sides go through upper(); with duplicate names the first row wins.
    const auto found =
        std::ranges::find(definitions, upper(pole), [](const FilterRow& row) { return upper(row.pole); });
    return found == definitions.end() ? -1 : int(found - definitions.begin());
}

QString FilterGrid::value(const QString& pole) const
{
    const int row = rowOf(pole);
    return row < 0 ? QString() : values[row][filtr].trimmed();
}

void FilterGrid::setValue(const QString& pole, const QString& value)
{
    if (const int row = rowOf(pole); row >= 0) {
        values[row].set(filtr, value);
        refresh();
        form().setZmenenVyber(false);
    }
}

std::optional<std::pair<QDate, QDate>> FilterGrid::period(const QString& pole) const
{
    // Spaces go and commas become dots first: "1. 1. 2024 .. 31, 1, 2024" gives "1.1.2024" and
    // "31.1.2024". A missing end reads as an empty string, and two equal dates pass as a one-day
    // period.
    const QStringList ends = value(pole).remove(' ').replace(',', '.').split("..");
    const QDate from = parseDate(ends.value(0)).value_or(QDate());
    const QDate to = parseDate(ends.value(1)).value_or(QDate());
    if (ends.size() != 2 || !from.isValid() || !to.isValid() || from > to)
        return std::nullopt;
    return std::pair(from, to);
}

QString FilterGrid::sumsCaption(const QString& pole) const
{
    return value(pole).isEmpty() ? "Součty dle výběru" : "Součty dle výběru za období " + value(pole);
}

std::optional<ListCondition> FilterGrid::condition() const
{
    QStringList typed;
    for (const Record& row : values)
        typed << row[filtr];
    const std::optional<ListCondition> condition = composeCondition(definitions, typed);
    if (!condition)
        form().messagebox(inputError("Filtr je neplatný.", "Hodnoty filtru obsahují chybné zadání."));
    return condition;
}

void FilterGrid::pick(int row)
{
    const FilterRow& definition = definitions[row];
    Arguments arguments{""};
    if (!definition.modul.isEmpty())
        arguments.append(definition.modul);
    const Value key = form().workspace().call(definition.zdroj, arguments);
    // An empty key leaves the old value in place.
    if (key.isEmpty())
        return;
    // For adresar the filter takes the firma found under the key; other sources put in the key
    // itself as text.
    if (definition.zdroj == "adresar")
        setValue(definition.pole,
                 form().db().scalar<QString>("SELECT firma FROM adresar WHERE cislo = ?", key));
    else
        setValue(definition.pole, key.isText() ? key.as<QString>() : QString::number(key.as<qint64>()));
}

} // namespace zepo
