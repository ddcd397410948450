#pragma once

#include "platform/record.h"

// A link belongs to the record that its `modul` and `spojeni` name. It leads to a file or an address, or,
// when it has a `dmodul`, to a related document.

namespace zepo {

class Context;
class Database;

/// The letter under which a module's documents are kept. In tax records cash, bank and internal documents are
/// entries of the cash journal; the documents of the year-end closing are internal ones.
QString filingLetter(const Context& context, const QString& modul);

/// The partner, or the head of the document.
std::optional<Record> findLinkOwner(const Context& context, const QString& modul, qint64 key);

/// The record's links to files and addresses, the oldest first.
Records ownLinks(const Context& context, const QString& modul, qint64 key);

/// Turns the links that were `loaded` into the `edited` ones, inside the caller's transaction. Throws `Error`
/// when someone else has meanwhile changed what this would change.
void writeLinks(Database& db, const Records& loaded, Records edited);

} // namespace zepo
