/*
 * Turns what was typed into a field into the value to keep. complete() tries a whole match, then
 * an account with its last zero added, then a beginning that fits one entry, and otherwise lets
 * the user choose through pick(). Typed text is matched against pole, while the result comes from
 * stored where that is set.
 */
#include "programy/framework/lookup.h"

#include "core/context.h"
#include "programy/framework/workspace.h"

namespace zepo {
namespace {

QString quoted(const AnyField& field)
{
    return '"' + field.name() + '"';
}

/// The entries of the modules that the lookup is narrowed to, as a condition on `?2`.
QString ofModules(const Lookup& lookup)
{
    if (!lookup.letters || lookup.modul.isEmpty())
        return "1";
    // Entries without letters are ruled out first, since instr() finds an empty text in every
    // other. For the modules "FP" an entry with "P" fits and one with "V" does not.
    return QString("%1 <> '' AND instr(?2, %1) > 0").arg(quoted(*lookup.letters));
}

Value modules(const Lookup& lookup)
{
    return lookup.letters ? lookup.modul.as<QString>() : QString();
}

/// Two at most: enough to tell one from several. A code that several modules use counts once.
Records beginningWith(Database& db, const Lookup& lookup, const QString& beginning)
{
    // The upper bound is the beginning followed by a very high character, so "AB" admits "AB" and
    // "ABC" but not "AC".
    return db.select(
        lookup.tabulka,
        QString("%1 >= ?1 AND %1 < ?1 || char(1114111) AND %3 GROUP BY %2 LIMIT 2")
            .arg(quoted(lookup.pole), quoted(lookup.stored.value_or(lookup.pole)), ofModules(lookup)),
        beginning, modules(lookup));
}

} // namespace

Lookup Lookup::with(Value filter) const
{
    Lookup narrowed = *this;
    narrowed.modul = std::move(filter);
    return narrowed;
}

InputFormat Lookup::format(const Context& context) const
{
    InputFormat result = InputFormat::of(pole.type(), tabulka.find(pole));
    result.upperCase = key == Key::Code;
    if (key == Key::Account)
        result.picture = context.oschook.countkonto;
    else if (key == Key::FourDigits)
        result.picture = "@LZ 9999";
    return result;
}

Value Lookup::pick(Workspace& workspace, const Value& typed) const
{
    Arguments arguments{typed};
    if (!modul.isEmpty())
        arguments.append(modul);
    // The attachment tells ListForm::started() that the typed text may be continued by further
    // keys.
    const Value chosen = workspace.call(formular, arguments.with(PickedFromField{}));
    return chosen.isEmpty() ? Value::empty(stored.value_or(pole).type()) : chosen;
}

Value Lookup::complete(Workspace& workspace, const Value& typed, bool musibyt) const
{
    const AnyField result = stored.value_or(pole);
    if (typed.isEmpty())
        return musibyt ? pick(workspace, typed) : Value::empty(result.type());

    Database& db = workspace.context().db();
    if (const auto whole =
            db.find(tabulka, quoted(pole) + " = ?1 AND " + ofModules(*this), typed, modules(*this)))
        return whole->value(result);
    // A picture of five places leaves out the zero that fills the sixth.
    if (key == Key::Account
        && workspace.context().oschook.countkonto.count('9') == typed.as<QString>().size()) {
        // With five 9s in the picture, "32110" is looked up as "321100".
        if (const auto filled = find(db, typed.as<QString>() + '0'))
            return filled->value(result);
    }
    if (pole.type() == FieldType::Text) {
        // No match or two lead on to pick(), which gets the text as it was typed.
        if (const Records matches = beginningWith(db, *this, typed.as<QString>().trimmed());
            matches.size() == 1)
            return matches.front().value(result);
    }
    return pick(workspace, typed);
}

std::optional<Record> Lookup::find(Database& db, const Value& value) const
{
    return value.isEmpty() ? std::nullopt : db.find(tabulka, quoted(stored.value_or(pole)) + " = ?", value);
}

bool Lookup::hasOpenEntries(Database& db) const
{
    // A table without this column counts as open, even if it has no rows.
    return !tabulka.has(FieldName("uzavreno")) || db.find(tabulka, "NOT uzavreno").has_value();
}

} // namespace zepo
