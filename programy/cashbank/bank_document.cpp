/*
 * Starts a bank document from a template, a copy or a statement handed to the constructor, and
 * checks it. From a statement the head is filled first, and then each statement line becomes a
 * row.
 */
#include "programy/cashbank/bank_document.h"

#include "programy/cashbank/money_rules.h"
#include "programy/cashbank/row_payment.h"
#include "programy/documents/document_checks.h"
#include "programy/documents/exchange_rate.h"

namespace zepo {

BankDocument::BankDocument(Context& context, Parpole statement)
    : MoneyDocument(context, kinds::banka, addBankRules), m_statement(std::move(statement))
{}

void BankDocument::takeSource(OpenMode mode, qint64 key)
{
    if (mode == OpenMode::FromTemplate) {
        takeTemplate(source(kinds::sablony, key), {}, {});
        takeSeriesCurrency(*this, Quiet::No);
    } else if (mode == OpenMode::Copy) {
        takeCopy(source(kind, key), {f::vypis}, {});
        updateRate(*this);
    } else if (mode == OpenMode::FromStatement) {
        takeStatement();
    }
}

void BankDocument::takeStatement()
{
    // A head with `ultimo` set keeps its date instead of taking the statement's.
    if (!head[f::ultimo])
        head.set(f::datum, m_statement.datum);
    head.set(f::doklad, m_statement.doklad).set(f::vypis, m_statement.vypis);
    head.set(f::k_d, isMoneyIn(m_statement.p_v) ? "K" : "D");
    // The currency follows from the series, so it is taken once `doklad` is set and before the
    // rows are added.
    takeSeriesCurrency(*this, Quiet::No);
    for (const Parpole::Line& line : m_statement.lines) {
        const int row = appendRow();
        rows[row].set(f::popis, line.text).set(f::zaklad, line.castka).set(f::variabilni, line.variabilni);
        dopln(*this, row, {line.parovano, line.variabilni});
    }
}

void BankDocument::check()
{
    checkSeries(*this);
    confirmRenumbering(*this);
    checkDirection(*this);
    checkDateAndText();
    for (Record& row : rows) {
        checkPosting(row, f::zaklad);
        checkAllocation(row);
    }
    // Asked once for the whole document, after the loop has gone through its rows.
    confirmOverpaying(*this);
}

} // namespace zepo
