#pragma once

#include "programy/framework/binder.h"
#include "programy/framework/editace.h"

namespace zepo {

/// The editor of one record of a table, such as an entry of a code list.
///
/// Mode "N" starts with an empty record, "K" with a copy and any other with the record whose key is param2.
/// "Uložit" runs check(), then write() in one transaction, and returns the key. After a failed write the
/// entries stay on screen as they were.
class RecordEditor : public Editace {
protected:
    RecordEditor(const Opening& opening, const Table& table, const AnyField& key);

    /// May ask questions. False stops the save.
    virtual bool check() { return true; }
    /// Writes a copy of the record, and whatever goes with it, such as the event log. It must ask nothing.
    virtual void write(Record& copy);

    /// Refuses an empty field with the text and "Základní údaj nutný pro funkci programu."
    bool require(const AnyField& field, const QString& text);
    /// Whether another stored record has the same value in the field.
    bool isTaken(const AnyField& field) const;
    /// Refuses a taken code with "Kód v číselníku již existuje !"
    bool requireUniqueCode(const AnyField& field, const QString& footer = {});

    void ulozit() override;

    Record record;
    Binder ui;

private:
    AnyField m_key;
};

} // namespace zepo
