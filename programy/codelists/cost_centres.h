#pragma once

#include <QString>

// A firm keeps its books either wholly with cost centres or wholly without. These functions take its
// documents from one state to the other; call them in the transaction that adds the first centre or deletes
// the last.

namespace zepo {

class Context;
class Database;

/// Writes the centre wherever the documents and the journal of any year call for one.
void stampFirstCentre(const Context& context, const QString& kod);
/// Empties every field that names a cost centre.
void clearCentres(Database& db);

} // namespace zepo
