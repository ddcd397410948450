#pragma once

#include "platform/value.h"

// The way from a row that names a document by module letter and key to the document itself.

class QWidget;

namespace zepo {

class Grid;
class Workspace;
struct Message;

Message documentNotFound();
/// Why a line of the closing or the opening document leads to no editor.
Message yearEndNotEditable();

/// Calls the document's editor and returns its result, or says that there is no such document. The entry
/// that a trip has made in the cash journal opens as that trip.
Value openDocument(Workspace& workspace, const QString& modul, qint64 key);

void openLinks(Workspace& workspace, const QString& modul, qint64 key);

/// Offers "Změna" and "Odkazy" within `scope` for a grid whose rows have `modul` and `spojeni`, and shows
/// their `lodkazy` in the menu.
void offerDrillDown(Grid& grid, QWidget& scope);

} // namespace zepo
