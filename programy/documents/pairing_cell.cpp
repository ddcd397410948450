/*
 * Lets the user pair a paying row with the document it pays. On a paired row the button offers to
 * cancel the pairing. On an unpaired one the head is checked first, then the picker runs and its
 * parsed answer goes to the caller's `RowFilling`. The document is recomputed at the end in either
 * case.
 */
#include "programy/documents/pairing_cell.h"

#include "programy/documents/document_checks.h"
#include "programy/documents/document_columns.h"
#include "programy/framework/workspace.h"

namespace zepo {
namespace {

// Stops at the first check that throws a `Refusal` and moves the focus to the field it names.
bool isReadyToPay(Doklad& form)
{
    Document& document = form.document();
    try {
        checkGiven(document, f::doklad, "Není zadán kód druhu dokladu (číselná řada).");
        if (document.kind.direction)
            checkDirection(document);
        checkRateToPay(document);
        return true;
    } catch (const Refusal& refusal) {
        form.focusField(refusal.field.value());
        return false;
    }
}

void zobrform(Doklad& form, int row, const RowFilling& dopln)
{
    Document& document = form.document();
    if (!document.rows.at(row)[f::parovano].isEmpty()) {
        cancelPairing(document.context, document.rows[row]);
    } else if (isReadyToPay(form)) {
        const QString direction = document.kind.direction ? document.direction() : QString();
        if (const std::optional<PairingChoice> choice = choosePaid(form.workspace(), direction))
            dopln(row, *choice);
    }
    document.recompute();
}

} // namespace

std::optional<PairingChoice> choosePaid(Workspace& workspace, const QString& direction)
{
    Arguments side;
    // The picker knows the sides as "P" and "V", while a bank document uses "K" and "D".
    if (!direction.isEmpty())
        side.append(isMoneyIn(direction) ? "P" : "V");
    return PairingChoice::parse(workspace.call("parovani", side).as<QString>());
}

GridColumn pairingColumn(Doklad& form, RowFilling dopln)
{
    return DocumentColumns(form.context(), form.document().kind)
        .paidDocument()
        .button([&form, dopln = std::move(dopln)](int row) { zobrform(form, row, dopln); });
}

} // namespace zepo
