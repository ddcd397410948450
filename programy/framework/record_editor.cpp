/*
 * Loads one record by its key into `record`, and stores it back when the user saves. A derived
 * check() can use require() and requireUniqueCode(), which refuse a field with a message. The save
 * works on a copy, and only its success refreshes the lists and closes the editor with the key.
 */
#include "programy/framework/record_editor.h"

#include "core/checks.h"
#include "core/context.h"
#include "programy/framework/saving.h"
#include "programy/framework/workspace.h"

namespace zepo {
namespace {

// The value is passed apart from the condition; a field named kod gives "kod" = ?.
QString equals(const AnyField& field)
{
    return '"' + field.name() + "\" = ?";
}

} // namespace

RecordEditor::RecordEditor(const Opening& opening, const Table& table, const AnyField& key)
    : Editace(opening), record(table), ui(*this, record), m_key(key)
{
    // The result stays an empty key until ulozit() closes with the saved one.
    setNavratovykod(Value::empty(key.type()));
    if (param1().isEmpty() || param1() == u"N")
        return;
    const std::optional<Record> stored = db().find(table, equals(key), param2());
    if (!stored) {
        // Another workstation has deleted it or changed its key since the list was read.
        messagebox({.instruction = "Záznam nenalezen",
                    .text = "Záznam mezitím změnil nebo vymazal jiný uživatel.",
                    .icon = MessageIcon::Warning});
        workspace().aktualizujPrehledy();
        zavrit();
    } else if (param1() == u"K") {
        // The copy must not carry the key of the record it was made from.
        record = stored->asNew().setValue(key, Value::empty(key.type()));
    } else {
        record = *stored;
    }
}

void RecordEditor::write(Record& copy)
{
    db().save(copy);
}

bool RecordEditor::require(const AnyField& field, const QString& text)
{
    return !record.value(field).isEmpty() || refuse(field, missingValue(text));
}

bool RecordEditor::isTaken(const AnyField& field) const
{
    const auto isAnother = [this](const Record& other) {
        // A new record clashes with any match. A stored one is told apart by its stored key, so it
        // does not clash with itself even after its key was edited on screen.
        return record.isNew() || other.value(m_key) != record.storedValue(m_key);
    };
    return std::ranges::any_of(db().select(*record.table(), equals(field), record.value(field)), isAnother);
}

bool RecordEditor::requireUniqueCode(const AnyField& field, const QString& footer)
{
    Message taken =
        inputError("Kód v číselníku již existuje !",
                   "Kód v číselníku musí být unikátní, nemůže se opakovat. Zvolte jiný kód.", footer);
    taken.icon = MessageIcon::Warning;
    return !isTaken(field) || refuse(field, taken);
}

void RecordEditor::ulozit()
{
    if (!check())
        return;
    Record copy = record;
    if (!ulozittabulky(context(), [&] { write(copy); }))
        return;
    // write() may change the copy, so it is taken over before the key is read for the result.
    record = copy;
    workspace().aktualizujPrehledy();
    closeWith(record.value(m_key));
}

} // namespace zepo
