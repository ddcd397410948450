#pragma once

#include "core/context.h"
#include "core/document_kind.h"

namespace zepo {

/// A list's command "Vymazat". Refuses a document outside the allowed period, one of the other
/// closing-period mode and one that pays or has been paid; asks, also about goods that it brought in and
/// that have left since; and deletes it with all its effects.
/// Returns whether it is gone. A write that fails throws `DatabaseError` and changes nothing.
bool deleteDocument(Context& context, const DocumentKind& kind, qint64 key);

// Its steps, for the agendas whose rules differ. Those that refuse have told the user why.

/// "Opravdu chcete vymazat doklad ?"
Message deletionQuestion(const QString& footer);
/// "Doklad nelze vymazat!" with the reason.
Message cannotDelete(const QString& text, const QString& expanded = {}, const QString& footer = {});
bool mayDeleteInPeriod(Context& context, const DocumentKind& kind, const Record& head);
/// How the refusal of a paid document names it in its footer: an invoice by the key that its payment
/// carries ("FV  126 00001"), an other receivable or liability as its list does ("OP 126 00001").
enum class Naming { PairingKey, Document };
bool mayDeleteUnpaid(Context& context, const DocumentKind& kind, const Record& head,
                     Naming naming = Naming::PairingKey);
/// Asks, for each location that the document's goods came into, whether to take back what has left it since.
bool mayTakeBackStock(Context& context, const DocumentKind& kind, const Record& head);
bool confirmDeletion(Context& context, const Record& head, Buttons buttons = Buttons::AnoNeDefaultNe);
/// Deletes, unless a payment has come since the user was asked.
bool removeUnlessPaid(Context& context, const DocumentKind& kind, const Record& head,
                      Naming naming = Naming::PairingKey);
/// For a document that posts nothing and is never paid, so that no period guards it: asks, and deletes
/// it with all its effects. Returns whether it is gone.
bool removeWhenConfirmed(Context& context, const DocumentKind& kind, const Record& head);

} // namespace zepo
