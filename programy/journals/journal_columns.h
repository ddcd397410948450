#pragma once

#include "programy/documents/document_columns.h"
#include "programy/journals/internal_line.h"

// What the grids of the three journals share.

namespace zepo {

class Pform;

GridColumn analytikaColumn();
GridColumn lineText(const InternalLine& line = documentLine);
/// "Má dáti" and "Dal", each followed by its cost centre.
GridColumns debitAndCredit(const DocumentColumns& c, const InternalLine& line = documentLine);

GridColumns joined(std::initializer_list<GridColumns> parts);

/// A pick cell whose list is narrowed by what `modul` gives whenever the form is refreshed.
GridColumn narrowedPick(Pform& form, const GridColumn& column, const Lookup& lookup,
                        std::function<Value()> modul);

} // namespace zepo
