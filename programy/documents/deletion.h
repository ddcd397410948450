#pragma once

#include "core/context.h"
#include "core/document_kind.h"

namespace zepo {

/// A list's command "Vymazat". Refuses a document outside the allowed period, one of the other
/// closing-period mode and one that pays or has been paid; asks; and deletes it with all its effects.
/// Returns whether it is gone. A write that fails throws `DatabaseError` and changes nothing.
bool deleteDocument(Context& context, const DocumentKind& kind, qint64 key);

// Its steps, for the agendas whose rules differ. Those that refuse have told the user why.

/// "Opravdu chcete vymazat doklad ?"
Message deletionQuestion(const QString& footer);
/// "Doklad nelze vymazat!" with the reason.
Message cannotDelete(const QString& text, const QString& expanded = {}, const QString& footer = {});
bool mayDeleteInPeriod(Context& context, const DocumentKind& kind, const Record& head);
bool mayDeleteUnpaid(Context& context, const DocumentKind& kind, const Record& head);
bool confirmDeletion(Context& context, const Record& head, Buttons buttons = Buttons::AnoNeDefaultNe);
/// Deletes, unless a payment has come since the user was asked.
bool removeUnlessPaid(Context& context, const DocumentKind& kind, const Record& head);
/// For a document that posts nothing and is never paid, so that no period guards it: asks, and deletes
/// it with all its effects. Returns whether it is gone.
bool removeWhenConfirmed(Context& context, const DocumentKind& kind, const Record& head);

} // namespace zepo
