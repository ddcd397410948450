/*
 * Fills a row once it has been paired with the document it pays. `dopln` finds that document, lets
 * RowPayment complete the head and build one or several rows, puts them in place of the old one
 * and recomputes. The payment of an advance invoice may be split by its VAT groups; split or not,
 * `paying` finishes the rows.
 */
#include "programy/cashbank/row_payment.h"

#include "core/pairing.h"
#include "programy/cashbank/exchange_differences.h"
#include "programy/documents/amounts.h"
#include "programy/documents/document_checks.h"

namespace zepo {
namespace {

/// One pairing on its way into the rows.
class RowPayment {
public:
    RowPayment(Document& document, const PaidDocument& paid, const PairingChoice& choice)
        : m_document(document),
          m_paid(paid),
          m_choice(choice),
          m_open(openAmounts(document.context, paid, choice.variabilni))
    {}

    void fillHead() const
    {
        Record& head = m_document.head;
        // A text that is already there stays, while the partner of a cash document is replaced.
        if (head[f::popis].isEmpty())
            head.set(f::popis, paymentText(m_document.db(), m_paid));
        if (isCash())
            head.set(f::firma, m_paid.partner());
    }

    /// What takes the place of `row`.
    Records rowsFor(const Record& row) const
    {
        const bool imported = m_document.mode() == OpenMode::FromStatement;
        // A statement says what the bank has moved, so its amount stands even if the invoice has
        // another sum open.
        const Money amount = imported ? rowTotal(row) : converted(m_open.zustatek);
        if (!isAdvanceInvoice(m_paid) || !wantsSplit(amount))
            return {singleRow(row, amount)};
        return imported ? makingUp(amount, splitRows()) : splitRows();
    }

private:
    bool isCash() const { return m_document.kind == kinds::pokladna; }

    /// An amount of the paid document in the payment's currency and with its sign.
    Money converted(Money amount) const
    {
        return paymentSign(m_paid, m_document.direction())
               * prepoctiMenu(amount, m_open.rate, rateOf(m_document.context, m_document.head));
    }

    bool wantsSplit(Money amount) const
    {
        const QString footer = shownPairedDocument(m_choice.parovano);
        // Splitting is offered when the payment covers the whole invoice and nothing was paid
        // before. For an invoice of 1210 with 500 paid, 710 is open, which differs from 1210, so
        // the user is told to split by hand.
        if (amount == converted(m_open.celkem) && amount == converted(m_open.zustatek)) {
            return m_document.context.confirm(question(
                "Rozúčtovat platbu", "Chcete rozúčtovat platbu podle DPH zálohové faktury ?", {}, footer));
        }
        m_document.context.messagebox(
            {.instruction = "Rozúčtovat platbu",
             .text = "Rozúčtujte základ a DPH ručně !",
             .expanded =
                 "Platbu přiřazujete k zálohové faktuře, měla by se rozúčtovat na základ a DPH. Protože je již faktura částečně uhrazena, musíte rozúčtování základu a DPH zadat ručně.",
             .icon = MessageIcon::Warning,
             .footer = footer});
        return false;
    }

    Record singleRow(Record row, Money total) const
    {
        const qint64 rate = m_paid.head.orEmpty(f::dph_proc);
        // The VAT is what the rounded base leaves of the total, so the two add up exactly: 1210 at
        // 21 % gives 1210 * 100 / 121 = 1000 and 210. With a rate of 0 the whole total is base.
        const Money base = Decimal::mulDiv(total, 100, 100 + rate, 2);
        // A reverse charge left on the row would keep the VAT out of its total.
        if (isCash() || isReverseCharge(row))
            dropVat(row);
        row.set(f::predkontac, soleRule()).set(f::dph_proc, rate);
        return paying(std::move(row), base, total - base);
    }

    Records splitRows() const
    {
        const QString marks = "dph_proc, dph_radek, ucet_dph, proti_dph, vratne_dph, eu_dph";
        const QString sql = "SELECT %1, sum(zaklad) AS zaklad, sum(dph) AS dph FROM %2 WHERE spojeni = ? "
                            "GROUP BY %1 ORDER BY %1";
        Records rows;
        for (const Record& group : m_document.db().rows(sql.arg(marks, m_paid.payable.kind.rows->name()),
                                                        m_paid.head[f::spojeni])) {
            // A fresh row takes only the VAT marks and amounts, so a cost centre entered on the
            // old row is not carried over.
            rows.push_back(paying(Record(*m_document.kind.rows).copyCommon(group),
                                  converted(group[f::zaklad]), converted(group[f::dph])));
        }
        return rows;
    }

    /// Parts that were converted one by one may miss what the bank has moved. The last base takes the rest.
    Records makingUp(Money amount, Records rows) const
    {
        for (const Record& row : rows)
            amount -= rowTotal(row);
        // Three parts of 333.33 against 1000.00 leave 0.01, which goes to the last base while its
        // VAT stays. `paying` runs again because the exchange difference depends on the new total.
        if (!rows.empty())
            rows.back() = paying(rows.back(), rows.back()[f::zaklad] + amount, rows.back()[f::dph]);
        return rows;
    }

    Record paying(Record row, Money base, Money vat) const
    {
        row.set(f::parovano, m_choice.parovano).set(f::variabilni, paymentSymbol(m_paid, m_choice));
        row.set(f::ucet, m_paid.head.orEmpty(f::ucet)).set(f::zaklad, base).set(f::dph, vat);
        if (isCash())
            row.set(f::popis, paymentSubject(m_paid)).set(f::kusova, base);
        else
            row.set(f::popis, paymentText(m_document.db(), m_paid));
        // Must follow the pairing and the amounts, from which the difference is worked out.
        kurzovyrozdil(m_document, row);
        return row;
    }

    /// The posting rule for the paid document's account, when there is exactly one.
    QString soleRule() const
    {
        // With no GROUP BY, HAVING leaves one row or none, so `min` merely reads the value of the
        // single rule.
        return m_document.db().scalar<QString>("SELECT min(predpis) FROM predkontace WHERE modul = ? "
                                               "AND madati = ? AND madati <> '' HAVING count(*) = 1",
                                               m_document.modul(), m_paid.head.orEmpty(f::ucet));
    }

    Document& m_document;
    const PaidDocument& m_paid;
    const PairingChoice& m_choice;
    OpenAmounts m_open;
};

} // namespace

void dopln(Document& document, int row, const PairingChoice& choice)
{
    // What the rows of the document other than this one leave of it.
    const std::optional<PaidDocument> paid = paidAsFound(document, document.rows.at(row), choice.parovano);
    if (!paid || !mayConvertPayment(document, choice))
        return;
    const RowPayment payment(document, *paid, choice);
    payment.fillHead();
    const Records filled = payment.rowsFor(document.rows.at(row));
    // Splitting an invoice that has no rows yields nothing, and then the old row stays. Otherwise
    // `erase` returns the place where the new rows go in, so the position is kept.
    if (!filled.empty())
        document.rows.insert(document.rows.erase(document.rows.begin() + row), filled.begin(), filled.end());
    document.recompute();
}

} // namespace zepo
